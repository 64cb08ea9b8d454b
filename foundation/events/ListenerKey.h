#pragma once
// Identity of a listener on an event bus, used to remove it again. A listener given as an object and
// one of its member functions always has the same key (registering `&Menu::OnMoney` of the same
// menu twice is the same listener twice, and removing it needs no stored handle); a listener given
// as a plain callable gets a fresh key that the registration returns.
//
// The arity (0, 1 or 2 arguments for the short forms, 3 for the full form) is part of the key: the
// short forms are kept apart from the full form as the bus's wrapper tables require.

#include <any>
#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace detail {

template <class M>
struct ListenerMethod;
template <class C, class... A>
struct ListenerMethod<void (C::*)(A...)> {
    using Class = C;
    static constexpr int kArity = sizeof...(A);
};
template <class C, class... A>
struct ListenerMethod<void (C::*)(A...) const> {
    using Class = C;
    static constexpr int kArity = sizeof...(A);
};

}  // namespace detail

class ListenerKey {
public:
    static constexpr int kFull = 3;

    ListenerKey() = default;

    // A new key nobody else holds.
    static ListenerKey Fresh(int arity);

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    static ListenerKey Of(const T* target, M method) {
        static_assert(sizeof(M) <= kMethodBytes, "member function pointer larger than expected");
        ListenerKey k;
        k.target_ = static_cast<const void*>(target);
        std::memcpy(k.method_.data(), &method, sizeof(M));
        k.arity_ = static_cast<int8_t>(detail::ListenerMethod<M>::kArity);
        return k;
    }

    int Arity() const { return arity_; }
    explicit operator bool() const { return arity_ >= 0; }
    auto operator<=>(const ListenerKey&) const = default;

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    const void* target_ = nullptr;
    uint64_t token_ = 0;
    std::array<unsigned char, kMethodBytes> method_{};
    int8_t arity_ = -1;
};
