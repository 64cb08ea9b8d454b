#pragma once
// A picture on an interface rectangle: a named sprite (or a plain colour rectangle without one),
// tinted by its colour, drawn whole (simple), with unstretched edges (sliced, by the sprite's
// borders), or partly (filled: horizontally, vertically or radially around a corner, an edge or the
// centre, by a fill amount from 0 to 1). The grey effect amount (0 to 1) blends the picture towards
// its greyscale look, as the interface's grey effect asks.
//
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 (around a corner)
// 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; radial 180 (around an edge's middle)
// 0 bottom, 1 left, 2 top, 3 right; radial 360 (around the centre, starting towards) 0 bottom,
// 1 right, 2 top, 3 left.

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string sprite;
    // Shown instead of `sprite` while set (a button's sprite-swap look).
    std::string overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
    bool fillClockwise = true;
    float greyAmount = 0;

    const std::string& ActiveSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }

    void Draw(GraphicDraw& d) override;

private:
    void DrawSimple(GraphicDraw& d, const Rect& r, Color c, bool grey);
    void DrawSliced(GraphicDraw& d, const Rect& r, Color c, bool grey);
    void DrawFilled(GraphicDraw& d, const Rect& r, Color c, bool grey);
};

}  // namespace platform
