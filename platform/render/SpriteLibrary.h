#pragma once
// Named sprites. Until real art exists a sprite is a generated placeholder: a shape and a colour
// derived from its name, with a short label. A PNG at Sprites/<name>.png in the resources folder
// replaces the placeholder.

#include <map>
#include <string>

#include "platform/core/Math.h"

namespace platform {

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
    // World size of the sprite at scale 1.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

class SpriteLibrary {
public:
    // Registered sprites keep their own look; others get one derived from the name.
    void Register(SpriteInfo info);
    const SpriteInfo& Get(const std::string& name);
    static SpriteInfo Placeholder(const std::string& name);

private:
    std::map<std::string, SpriteInfo> sprites_;
};

}  // namespace platform
