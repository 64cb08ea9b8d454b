#pragma once
// A text on an interface rectangle, with the rich-text markup of RichText.h, a font size in canvas
// units, an alignment in the rectangle and word wrapping at the rectangle's width. Text that does not
// fit runs over the rectangle's edges (an enclosing mask clips it). Inline sprites are squares of the
// font size standing on the line; index 0 of an asset is the sprite of that name, index n the sprite
// "<name>_<n>".
//
// The layout is measured with the game's font (DejaVu Sans, which covers Vietnamese) at the font size
// itself, so a label breaks its lines the same way whatever the window size.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct LabelLayout {
    struct Item {
        bool isSprite = false;
        std::string text;    // text items
        std::string sprite;  // sprite items: the sprite to draw
        std::optional<Color> color;
        float size = 0;  // font size of the item, canvas units
        bool strikethrough = false;
        Rect box;  // local space of the label's rectangle
    };
    std::vector<Item> items;
    int lineCount = 0;
    Vec2 size;  // the text block's width (widest line) and height
};

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;  // multiplies the line advance

    // The layout for the current text and rectangle (measured again only when either changed).
    const LabelLayout& Layout();
    void Draw(GraphicDraw& d) override;

private:
    void Build(float width, Rect rect);

    LabelLayout layout_;
    struct Key {
        std::string text;
        float fontSize = -1;
        TextAnchor alignment{};
        bool wrap = false, richText = false;
        float lineSpacing = 0;
        Rect rect;
    } key_;
};

}  // namespace platform
