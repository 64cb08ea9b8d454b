#pragma once
// Base of everything an interface canvas draws: a colour, whether it catches the pointer, and a look
// tint that buttons fade between their states (kept apart from the colour, which game code owns).
// A graphic draws its own rectangle; the canvas walks its tree in child order, so later siblings
// and children draw over earlier ones.
//
// Turning over: a graphic whose rotation within its canvas turns its face more than 90 degrees away
// from the viewer (about the horizontal or vertical axis) is not drawn and not hit by the pointer.
// What the canvas hangs from does not count: a world canvas on a fighter that faces left by a half
// turn is drawn mirrored with the fighter. A card shows its
// back by carrying a "back" child turned 180 degrees about the vertical axis: when the card turns
// past 90 degrees its face disappears and the back comes into view. Mirroring by a negative scale is
// not a turn: the graphic stays visible, mirrored.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/GraphicDraw.h"

namespace platform {

class RectTransform;
class Canvas;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // False: drawn from both sides (the turning-over rule above does not apply).
    bool hideWhenTurned = true;

    // Accessors the tween helpers use (Tweens::ColorTo, Tweens::Fade).
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    RectTransform& GetRectTransform() const;
    // The root canvas this graphic draws on, or nullptr.
    Canvas* GetCanvas() const;

    // Fades the look tint to `target` over `duration` seconds (0: at once), on real time unless told
    // otherwise.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true);
    Color TintColor() const;

    // Draws the graphic; `d.tint` already holds the look tint and the groups' alpha.
    virtual void Draw(GraphicDraw& d) = 0;
    // Whether a point of the local rectangle catches the pointer (the rectangle, by default).
    virtual bool HitTest(Vec2 local) const;

    void Awake() override;

private:
    Color tintFrom_{1, 1, 1, 1};
    Color tintTo_{1, 1, 1, 1};
    double fadeStart_ = 0;
    float fadeDuration_ = 0;
    bool fadeRealTime_ = true;
};

}  // namespace platform
