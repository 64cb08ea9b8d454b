#pragma once
// Fonts and text measuring on SDL2_ttf with DejaVu Sans (which covers Vietnamese). Works without a
// display, so layouts measure the same in headless runs.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

struct _TTF_Font;

namespace platform {

class TextEngine {
public:
    TextEngine();
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    bool Available() const { return available_; }
    // Width and height in pixels of one line of text.
    Vec2 Measure(std::string_view utf8, float pixelSize, bool bold = false);
    float LineHeight(float pixelSize, bool bold = false);
    // Height of the font above its baseline, in pixels (to line up runs of different sizes).
    float Ascent(float pixelSize, bool bold = false);
    // The font of a size (rounded to whole pixels), or nullptr when fonts are unavailable.
    _TTF_Font* Font(float pixelSize, bool bold = false);

private:
    bool available_ = false;
    std::map<std::pair<int, bool>, _TTF_Font*> fonts_;
};

}  // namespace platform
