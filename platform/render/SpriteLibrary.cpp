#include "platform/render/SpriteLibrary.h"

#include <cctype>
#include <cstdint>

namespace platform {
namespace {
uint32_t Fnv1a(const std::string& s) {
    uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Color HueColor(float hue, float sat, float val) {
    float h = hue * 6.0f;
    int i = static_cast<int>(h) % 6;
    float f = h - static_cast<float>(static_cast<int>(h));
    float p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (i) {
        case 0:
            return {val, t, p};
        case 1:
            return {q, val, p};
        case 2:
            return {p, val, t};
        case 3:
            return {p, q, val};
        case 4:
            return {t, p, val};
        default:
            return {val, p, q};
    }
}
}  // namespace

SpriteInfo SpriteLibrary::Placeholder(const std::string& name) {
    SpriteInfo info;
    info.name = name;
    uint32_t h = Fnv1a(name);
    info.color =
        HueColor(static_cast<float>(h % 360) / 360.0f, 0.45f + static_cast<float>((h >> 9) % 30) / 100.0f,
                 0.70f + static_cast<float>((h >> 17) % 25) / 100.0f);
    info.shape = static_cast<PlaceholderShape>((h >> 5) % 4);
    // Label: the initials of the name's words, up to three letters.
    std::string label;
    bool start = true;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (start && label.size() < 3)
                label += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            start = false;
        } else {
            start = true;
        }
    }
    info.label = label;
    return info;
}

void SpriteLibrary::Register(SpriteInfo info) {
    sprites_[info.name] = std::move(info);
}

const SpriteInfo& SpriteLibrary::Get(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    return sprites_.emplace(name, Placeholder(name)).first->second;
}

}  // namespace platform
