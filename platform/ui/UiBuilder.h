#pragma once
// One-line construction of interface objects for screens and popups built in code:
//
// clang-format off
//   auto* canvas = ui::AddCanvas(world, "Main Menu");
//   auto* panel = ui::AddImage(canvas, "Panel", ui::Place::Fill(40), "panel", {0.1f, 0.1f, 0.15f, 0.9f});
//   auto* title = ui::AddLabel(panel, "Title", ui::Place::At(ui::Anchor::Top, {0, -30}, {800, 80}),
//                              "Thornvale", 56, TextAnchor::MiddleCenter);
//   auto* play = ui::AddButton(panel, "Play", ui::Place::At(ui::Anchor::Bottom, {0, 60}, {360, 100}),
//                              "Play");
//   play->onClick.AddListener([] { ... });
// clang-format on
//
// A Place gives anchors, pivot, position and size at once. At() pins a corner, an edge's middle or the
// centre of the rectangle to the same point of the parent (the position is then the offset between
// the two, y upwards); Fill() stretches over the parent with insets; Stretch...() fill one direction.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class World;
class GameObject;
class Canvas;
class Image;
class Label;
class Button;
class Toggle;
class Slider;
class ScrollView;
class ProgressBar;
class Polyline;
class Component;

namespace ui {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The parent of a new object: an object, or any component of it (so a returned Image or Button can
// hold the next object).
struct Parent {
    GameObject* object;
    Parent(GameObject* o) : object(o) {}  // NOLINT: implicit on purpose
    Parent(const Component* c);           // NOLINT
};

struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};  // anchored position
    Vec2 size{100, 100};  // size delta

    // Pinned to a point of the parent, with a size.
    static Place At(Anchor anchor, Vec2 position, Vec2 size);
    // Over the whole parent, `inset` in from every edge.
    static Place Fill(float inset = 0);
    static Place Fill(const Padding& insets);
    // Across the parent's width, at its top, middle or bottom, with a height.
    static Place StretchTop(float height, float y = 0, float insetX = 0);
    static Place StretchBottom(float height, float y = 0, float insetX = 0);
    static Place StretchHorizontal(float height, float y = 0, float insetX = 0);
    // Across the parent's height, at its left, centre or right, with a width.
    static Place StretchLeft(float width, float x = 0, float insetY = 0);
    static Place StretchRight(float width, float x = 0, float insetY = 0);
    static Place StretchVertical(float width, float x = 0, float insetY = 0);

    Place& WithPivot(Vec2 p) {
        pivot = p;
        return *this;
    }
    void ApplyTo(RectTransform& rt) const;
};

// Gives an existing object (a template's root) its layout rectangle, placed as asked.
RectTransform* UseRect(GameObject& object, const Place& place);
// A root screen canvas (1920x1080 reference, scaled to the window).
GameObject* AddCanvas(World& world, const std::string& name, int sortingOrder = 0);
// A world canvas for bars and floating numbers: its rectangle in world units (before `scale`).
GameObject* AddWorldCanvas(World& world, const std::string& name, Vec2 size, float scale = 0.01f,
                           const std::string& sortingLayer = "UI", int sortingOrder = 0);
// An empty rectangle (a container, a layout box's object).
RectTransform* AddRect(Parent parent, const std::string& name, const Place& place);
Image* AddImage(Parent parent, const std::string& name, const Place& place, const std::string& sprite = {},
                Color color = Color::White());
Label* AddLabel(Parent parent, const std::string& name, const Place& place, const std::string& text,
                float fontSize = 36, TextAnchor alignment = TextAnchor::MiddleCenter,
                Color color = Color::White());
// An image with a button and, with a text, a label child "Text" over it.
Button* AddButton(Parent parent, const std::string& name, const Place& place, const std::string& text = {},
                  const std::string& sprite = {}, Color color = Color::White(), float fontSize = 36);
// A box with a check mark "Checkmark" and, with a text, a label "Label" to its right.
Toggle* AddToggle(Parent parent, const std::string& name, const Place& place, const std::string& text = {},
                  bool isOn = false);
// A track "Background", a fill "Fill Area/Fill" and a handle "Handle Slide Area/Handle".
Slider* AddSlider(Parent parent, const std::string& name, const Place& place, float value = 0);
// A background image, a masked "Viewport" and its "Content" (anchored to the top of the viewport,
// `contentSize` large; a vertical view stretches it across the viewport's width).
ScrollView* AddScrollView(Parent parent, const std::string& name, const Place& place, Vec2 contentSize,
                          bool vertical = true, bool horizontal = false);
// A background and a horizontally filled "Fill" image.
ProgressBar* AddProgressBar(Parent parent, const std::string& name, const Place& place, float progress = 0);
Polyline* AddPolyline(Parent parent, const std::string& name, const Place& place, std::vector<Vec2> points,
                      float thickness = 4, Color color = Color::White());

// Adds a layout box to an object.
VerticalLayoutGroup* AddVerticalLayout(Parent object, float spacing = 0, const Padding& padding = {},
                                       TextAnchor alignment = TextAnchor::UpperLeft);
HorizontalLayoutGroup* AddHorizontalLayout(Parent object, float spacing = 0, const Padding& padding = {},
                                           TextAnchor alignment = TextAnchor::UpperLeft);

}  // namespace ui
}  // namespace platform
