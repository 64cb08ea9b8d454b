#pragma once
// 32-bit layer masks: a collider matches a mask when mask & (1 << its object's layer). Layer names
// live in the current world's physics settings.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

struct LayerMask {
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t Nothing = 0;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}  // NOLINT: masks and numbers mix freely
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)); }

    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
    // Mask of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // -1 when no layer has the name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
};

}  // namespace platform
