/*
 * Answers a sprite look-up with a description even when the name is unknown. Such a name gets a
 * look hashed from its characters, so it is the same on each run, and a matching icon entry turns
 * that into a vector sprite. The result is stored under the name: icons loaded afterwards no
 * longer change it, while registering the name still replaces it.
 */
#include "platform/render/SpriteLibrary.h"

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/World.h"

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

// Converts hue, saturation and value to RGB by sixths of the colour wheel: hue 0.5 gives h = 3, so
// sector 3 with f = 0, where q equals val and the result is {p, val, val}, a cyan. The % 6 wraps a
// hue of 1 back to sector 0.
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
    // The four remainders match the four PlaceholderShape values; a shape added there is not
    // picked until this divisor grows.
    info.shape = static_cast<PlaceholderShape>((h >> 5) % 4);
    // Label: the initials of the name's words, up to three letters.
    std::string label;
    // True at the first letter or digit after any other character, so "ui_button-ok" is labelled
    // "UBO".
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

SpriteLibrary::SpriteLibrary(World& world)
    : iconFolder_(world.GetResources().Folder().string()), iconsLoaded_(false) {}

void SpriteLibrary::Register(SpriteInfo info) {
    sprites_[info.name] = std::move(info);
}

const SpriteInfo& SpriteLibrary::Get(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    if (!iconsLoaded_) LoadIcons(iconFolder_);
    SpriteInfo info = Placeholder(name);
    if (auto icon = icons_.find(name); icon != icons_.end()) {
        info.vectorFile = icon->second;
        info.color = Color::White();
        info.label.clear();
    }
    // Map nodes do not move, so the returned reference stays valid as more sprites are added;
    // registering the same name later changes what it shows.
    return sprites_.emplace(name, std::move(info)).first->second;
}

void SpriteLibrary::LoadIcons(const std::string& resourcesFolder) {
    // Set before the file is opened, so a missing map is not tried again at each new name.
    iconsLoaded_ = true;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(resourcesFolder) / "Icons";
    std::ifstream map(folder / "icon-map.tsv");
    if (!map) return;  // a build without icons draws placeholders
    std::string line;
    int number = 0;
    int missing = 0;
    while (std::getline(map, line)) {
        // Comments and blank lines count too, so the warning gives the line number an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        std::string sprite = tab == std::string::npos ? std::string() : line.substr(0, tab);
        std::string icon = tab == std::string::npos ? std::string() : line.substr(tab + 1);
        // An icon name is a plain file name: nothing in the map reaches outside the icon folder.
        bool plain = !icon.empty() &&
                     icon.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string::npos;
        if (sprite.empty() || !plain) {
            Log::Warning("icon-map.tsv line " + std::to_string(number) +
                         " is not a sprite name, a tab and an icon name; that sprite keeps its placeholder");
            continue;
        }
        fs::path file = folder / (icon + ".svg");
        std::error_code ec;
        // With an error code a failed check does not throw; the icon just counts as missing.
        if (!fs::exists(file, ec)) {
            ++missing;
            continue;
        }
        icons_[sprite] = file.string();
    }
    if (missing > 0)
        Log::Warning(std::to_string(missing) +
                     " icons named in icon-map.tsv are missing; their sprites keep placeholders");
}

}  // namespace platform
