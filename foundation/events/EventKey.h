#pragma once
// The key of an event on a bus: the enumeration type and the member's number, so that members of
// two enumerations that share a number stay different events.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>

class EventKey {
public:
    template <class E>
    requires std::is_enum_v<E> EventKey(E member)  // NOLINT: every enumeration member is usable as a key
        : type_(typeid(E)), value_(static_cast<int32_t>(member)) {}

    std::type_index Type() const { return type_; }
    int32_t Value() const { return value_; }
    bool operator==(const EventKey&) const = default;

private:
    std::type_index type_;
    int32_t value_;
};

template <>
struct std::hash<EventKey> {
    size_t operator()(const EventKey& k) const noexcept {
        return std::hash<int32_t>()(k.Value()) ^ (k.Type().hash_code() << 1);
    }
};
