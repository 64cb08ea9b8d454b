#pragma once
// Named sprites. Until real art exists a sprite is a generated placeholder: a shape and a colour
// derived from its name, with a short label. A PNG at Sprites/<name>.png in the resources folder
// replaces the placeholder, and so does an icon: Icons/icon-map.tsv in the resources folder names, for
// sprite names, an SVG picture Icons/<icon>.svg (white, so that the sprite's colour tints it), drawn
// at the size it is shown. Registered sprites may carry pixels made in code.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class World;

// Pixels made in code (the interface skin's panels and frames): RGBA, 8 bits each, rows from the top.
struct SpritePixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

enum class PlaceholderShape { RoundedBox, Circle, Diamond, Box };

struct SpriteInfo {
    std::string name;
    int width = 64;  // texture pixels
    int height = 64;
    float pixelsPerUnit = 64;
    Vec2 pivot{0.5f, 0.5f};
    Color color;  // placeholder colour
    PlaceholderShape shape = PlaceholderShape::RoundedBox;
    std::string label;  // placeholder label
    // Edges kept unstretched when an interface image is drawn sliced: left, bottom, right, top, in
    // texture pixels (0: the sprite stretches as a whole).
    float border[4] = {0, 0, 0, 0};
    // Pixels made in code, drawn instead of a placeholder (width and height match them).
    std::shared_ptr<const SpritePixels> pixels;
    // An SVG file drawn at the size it is shown (an icon), instead of a placeholder.
    std::string vectorFile;
    // World size of the sprite at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

class SpriteLibrary {
public:
    SpriteLibrary() = default;
    // A world's library finds its icons in the world's resources folder.
    explicit SpriteLibrary(World& world);

    // Registered sprites keep their own look; others get one derived from the name, or their icon.
    void Register(SpriteInfo info);
    // White shapes without a label, which their renderers tint (figures and controls drawn from plain
    // shapes), `pixels` texture pixels square.
    void RegisterPlainShapes(std::initializer_list<std::pair<const char*, PlaceholderShape>> shapes,
                             int pixels = 64);
    const SpriteInfo& Get(const std::string& name);
    bool IsRegistered(const std::string& name) const { return sprites_.count(name) > 0; }
    static SpriteInfo Placeholder(const std::string& name);
    // Reads Icons/icon-map.tsv of a resources folder (at the first look-up of a world's library).
    void LoadIcons(const std::string& resourcesFolder);

private:
    std::map<std::string, SpriteInfo> sprites_;
    std::map<std::string, std::string> icons_;  // sprite name -> SVG file
    std::string iconFolder_;
    bool iconsLoaded_ = true;
};

}  // namespace platform
