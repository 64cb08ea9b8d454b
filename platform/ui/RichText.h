#pragma once
// The rich-text markup of labels, parsed into runs of one look each:
//   <color=red> <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> ... </color>   text colour (names below)
//   <size=75%> (of the label's font size) or <size=40> (canvas units) ... </size>
//   <s> ... </s>                                                            strikethrough
//   <sprite="name" index=0>                                                 an inline sprite
// Tags nest; a tag left open applies to the end of the text. Anything that is not a well-formed tag
// of this list (no closing '>', an unknown name, a colour or size that does not parse) is shown as
// the text it is, so a stray '<' never swallows what follows it.
//
// Colour names: aqua, black, blue, brown, cyan, darkblue, fuchsia, green, grey, gray, lightblue,
// lime, magenta, maroon, navy, olive, orange, purple, red, silver, teal, white, yellow.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct RichTextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;            // Text runs
    std::string sprite;          // Sprite runs: the sprite asset's name
    int spriteIndex = 0;         // Sprite runs: the picture within the asset
    std::optional<Color> color;  // none: the label's colour
    float size = 100;            // percent of the label's font size, or canvas units when sizeIsAbsolute
    bool sizeIsAbsolute = false;
    bool strikethrough = false;

    bool SameLook(const RichTextRun& o) const {
        return color == o.color && size == o.size && sizeIsAbsolute == o.sizeIsAbsolute &&
               strikethrough == o.strikethrough;
    }
};

namespace RichText {
// Runs in text order; consecutive text of one look is one run. Without markup every character is text.
std::vector<RichTextRun> Parse(std::string_view source, bool markup = true);
// A colour by name or hexadecimal form (#RGB, #RGBA, #RRGGBB, #RRGGBBAA); none when it does not parse.
std::optional<Color> ParseColor(std::string_view value);
// The text without its markup (inline sprites dropped).
std::string PlainText(std::string_view source);
}  // namespace RichText

}  // namespace platform
