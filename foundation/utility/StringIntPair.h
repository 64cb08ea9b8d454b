#pragma once
// A key text and a 32-bit number: a material id and an amount, a skill id and a slot. Saved
// documents write it as {"key": ..., "value": ...}; a member missing from a document keeps its
// default.

#include <cstdint>
#include <string>

struct StringIntPair {
    StringIntPair() = default;
    StringIntPair(std::string key_, int32_t value_) : key(std::move(key_)), value(value_) {}

    std::string key;
    int32_t value = 0;

    bool operator==(const StringIntPair&) const = default;
};

template <class BasicJson>
void to_json(BasicJson& j, const StringIntPair& p) {
    j = BasicJson::object();
    j["key"] = p.key;
    j["value"] = p.value;
}

template <class BasicJson>
void from_json(const BasicJson& j, StringIntPair& p) {
    p.key = j.value("key", std::string());
    p.value = j.value("value", int32_t{0});
}
