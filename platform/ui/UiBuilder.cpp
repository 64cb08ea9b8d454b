/*
 * Creates interface objects in code. A Place bundles anchors, pivot, position and size, and its
 * factories work these out for common layouts. NewObject creates a named child with a
 * RectTransform and applies the Place; most Add functions then put components on it, build larger
 * controls out of smaller ones and return the main component for further setup. Canvases are
 * created without a parent, and the layout functions add to an existing object instead of making a
 * new one.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Polyline.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform::ui {
namespace {

constexpr Color kButtonColor{0.22f, 0.30f, 0.45f, 1};
constexpr Color kTrackColor{0.16f, 0.17f, 0.21f, 1};
constexpr Color kFillColor{0.36f, 0.62f, 0.86f, 1};
constexpr Color kViewColor{0.10f, 0.11f, 0.14f, 0.85f};

// Relies on the order of the Anchor values: three to a row, left to right, with the top row first.
// Index 5 is column 2, row 1, which gives x = 1 and y = 0.5, the middle of the right edge.
Vec2 AnchorPoint(Anchor a) {
    int i = static_cast<int>(a);
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

GameObject* NewObject(Parent parent, const std::string& name, const Place& place) {
    // The parent object is dereferenced, so a Parent made from a null component must not reach
    // this point.
    GameObject* go = parent.object->GetWorld().CreateGameObject(name, parent.object);
    place.ApplyTo(*go->UseTransform<RectTransform>());
    return go;
}

}  // namespace

Parent::Parent(const Component* c) : object(c ? &c->GetGameObject() : nullptr) {}

Place Place::At(Anchor anchor, Vec2 position, Vec2 size) {
    Vec2 a = AnchorPoint(anchor);
    // The pivot equals the anchor, so the position is measured between matching points: at the
    // bottom anchor, {0, 40} puts the rectangle's lower edge 40 units above the parent's.
    return {a, a, a, position, size};
}

Place Place::Fill(float inset) {
    // With stretched anchors the size is a difference from the parent's size: an inset of 8 gives
    // -16, so a parent 200 wide leaves 184.
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}

Place Place::Fill(const Padding& p) {
    // Unequal sides also move the centre. A left padding of 76 alone makes the width 76 smaller
    // and shifts the centre 38 to the right, so the left edge moves by 76 and the right edge
    // stays.
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(p.left - p.right) / 2, (p.bottom - p.top) / 2},
            {-(p.left + p.right), -(p.top + p.bottom)}};
}

Place Place::StretchTop(float height, float y, float insetX) {
    // The pivot lies on the top edge, so a negative y moves the strip down into the parent.
    // StretchBottom mirrors this with a positive y.
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-2 * insetX, height}};
}
Place Place::StretchBottom(float height, float y, float insetX) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-2 * insetX, height}};
}
Place Place::StretchHorizontal(float height, float y, float insetX) {
    return {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, y}, {-2 * insetX, height}};
}
Place Place::StretchLeft(float width, float x, float insetY) {
    return {{0, 0}, {0, 1}, {0, 0.5f}, {x, 0}, {width, -2 * insetY}};
}
Place Place::StretchRight(float width, float x, float insetY) {
    // The pivot lies on the right edge, so a negative x moves the strip inwards; for StretchLeft a
    // positive x does so.
    return {{1, 0}, {1, 1}, {1, 0.5f}, {x, 0}, {width, -2 * insetY}};
}
Place Place::StretchVertical(float width, float x, float insetY) {
    return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {x, 0}, {width, -2 * insetY}};
}

void Place::ApplyTo(RectTransform& rt) const {
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
}

RectTransform* UseRect(GameObject& object, const Place& place) {
    auto* rt = object.UseTransform<RectTransform>();
    place.ApplyTo(*rt);
    return rt;
}

GameObject* AddCanvas(World& world, const std::string& name, int sortingOrder) {
    GameObject* go = world.CreateGameObject(name);
    go->UseTransform<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return go;
}

GameObject* AddWorldCanvas(World& world, const std::string& name, Vec2 size, float scale,
                           const std::string& sortingLayer, int sortingOrder) {
    GameObject* go = world.CreateGameObject(name);
    auto* rt = go->UseTransform<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->sortingLayerName = sortingLayer;
    canvas->sortingOrder = sortingOrder;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({0, 0});
    // The size is in canvas units and the scale turns them into world units: 800 units at a scale
    // of 0.01 span 8.
    rt->SetLocalScale({scale, scale, 1});
    return go;
}

RectTransform* AddRect(Parent parent, const std::string& name, const Place& place) {
    // NewObject has already given the object a RectTransform, so the cast succeeds; a reference
    // cast would throw otherwise.
    return &dynamic_cast<RectTransform&>(NewObject(parent, name, place)->GetTransform());
}

Image* AddImage(Parent parent, const std::string& name, const Place& place, const std::string& sprite,
                Color color) {
    auto* img = NewObject(parent, name, place)->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    return img;
}

Label* AddLabel(Parent parent, const std::string& name, const Place& place, const std::string& text,
                float fontSize, TextAnchor alignment, Color color) {
    auto* label = NewObject(parent, name, place)->AddComponent<Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
}

Button* AddButton(Parent parent, const std::string& name, const Place& place, const std::string& text,
                  const std::string& sprite, Color color, float fontSize) {
    GameObject* go = NewObject(parent, name, place);
    auto* img = go->AddComponent<Image>();
    img->sprite = sprite;
    // White without a sprite is taken as no colour chosen and replaced by the standard one. For a
    // plain white button, set the image's colour after this call.
    img->color = sprite.empty() && color == Color::White() ? kButtonColor : color;
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = img;
    if (!text.empty()) {
        auto* label = AddLabel(go, "Text", Place::Fill(8), text, fontSize, TextAnchor::MiddleCenter);
        // The text lies over the button's image; leaving it out of pointer hits lets the image
        // receive them.
        label->raycastTarget = false;
    }
    return button;
}

Toggle* AddToggle(Parent parent, const std::string& name, const Place& place, const std::string& text,
                  bool isOn) {
    GameObject* go = NewObject(parent, name, place);
    // The box is a square as high as the control. A place stretched vertically has a height of
    // zero or less here, so 60 is used.
    float box = place.size.y > 0 ? place.size.y : 60;
    auto* bg = AddImage(go, "Background", Place::At(Anchor::Left, {0, 0}, {box, box}), {}, kTrackColor);
    // A box of 60 gives an inset of 12 on each side and a check mark of 36.
    auto* check = AddImage(bg, "Checkmark", Place::Fill(box * 0.2f), {}, kFillColor);
    check->raycastTarget = false;
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = bg;
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    // Needed because a new Toggle starts on: setting it to on again returns early and does not
    // touch the graphic.
    check->SetEnabled(isOn);
    if (!text.empty()) {
        // The text begins 16 units to the right of the box.
        Place p = Place::Fill(Padding{box + 16, 0, 0, 0});
        auto* label = AddLabel(go, "Label", p, text, box * 0.6f, TextAnchor::MiddleLeft);
        label->raycastTarget = false;
    }
    return toggle;
}

Slider* AddSlider(Parent parent, const std::string& name, const Place& place, float value) {
    GameObject* go = NewObject(parent, name, place);
    // The handle's width and the bar's thickness derive from this height, with 40 standing in when
    // the place gives none.
    float h = place.size.y > 0 ? place.size.y : 40;
    AddImage(go, "Background", Place::StretchHorizontal(h * 0.4f), {}, kTrackColor);
    auto* area = AddRect(go, "Fill Area", Place::StretchHorizontal(h * 0.4f, 0, 0));
    auto* fill = AddImage(area, "Fill", Place::Fill(), {}, kFillColor);
    fill->raycastTarget = false;
    // Shortened by half a handle at each end, so at 0 and 1 the handle's edge meets the control's
    // edge. At a height of 40, its centre runs from 20 to the width minus 20. Slider measures the
    // pointer across this same area.
    auto* handleArea = AddRect(go, "Handle Slide Area", Place::Fill(Padding{h / 2, h / 2, 0, 0}));
    // Stretches over the area's height and is as wide as the control is high; Slider later
    // overwrites the horizontal anchors with the value.
    Place handlePlace{{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {h, 0}};
    auto* handle = AddImage(handleArea, "Handle", handlePlace, {}, Color::White());
    auto* slider = go->AddComponent<Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = &fill->GetRectTransform();
    slider->handleRect = &handle->GetRectTransform();
    // Must follow the assignment of both rectangles, as this call moves their anchors to the
    // starting value.
    slider->SetValueWithoutNotify(value);
    return slider;
}

ScrollView* AddScrollView(Parent parent, const std::string& name, const Place& place, Vec2 contentSize,
                          bool vertical, bool horizontal) {
    GameObject* go = NewObject(parent, name, place);
    go->AddComponent<Image>()->color = kViewColor;
    auto* viewport = AddImage(go, "Viewport", Place::Fill(), {}, Color::Clear());
    viewport->GetGameObject().AddComponent<RectMask>();
    Place c;
    // With one direction, the content takes the viewport's size across it and that part of
    // contentSize is ignored: vertical scrolling uses only its y. With both or neither, the whole
    // size counts from the top left corner. The pivots make the content start at its top or left
    // end.
    if (vertical && !horizontal)
        c = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentSize.y}};
    else if (horizontal && !vertical)
        c = {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {contentSize.x, 0}};
    else
        c = {{0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize};
    auto* content = AddRect(viewport, "Content", c);
    auto* view = go->AddComponent<ScrollView>();
    view->viewport = &viewport->GetRectTransform();
    view->content = content;
    view->vertical = vertical;
    view->horizontal = horizontal;
    return view;
}

ProgressBar* AddProgressBar(Parent parent, const std::string& name, const Place& place, float progress) {
    GameObject* go = NewObject(parent, name, place);
    go->AddComponent<Image>()->color = kTrackColor;
    auto* fill = AddImage(go, "Fill", Place::Fill(4), {}, kFillColor);
    // The fill keeps its full rectangle, 4 units inside the track; unlike the slider's fill, it is
    // not resized through its anchors.
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    auto* bar = go->AddComponent<ProgressBar>();
    bar->fill = fill;
    // Set after the fill is assigned, so the bar has its image when the starting progress arrives.
    bar->SetProgressImmediate(progress);
    return bar;
}

Polyline* AddPolyline(Parent parent, const std::string& name, const Place& place, std::vector<Vec2> points,
                      float thickness, Color color) {
    auto* line = NewObject(parent, name, place)->AddComponent<Polyline>();
    // The points come by value, so a caller that is done with its list can move it in without a
    // copy.
    line->points = std::move(points);
    line->thickness = thickness;
    line->color = color;
    return line;
}

namespace {
// Shared by both directions; Group must have spacing, padding and childAlignment. The component
// goes on the given object itself, whose pointer must not be null.
template <class Group>
Group* AddLinearLayout(Parent object, float spacing, const Padding& padding, TextAnchor alignment) {
    auto* g = object.object->AddComponent<Group>();
    g->spacing = spacing;
    g->padding = padding;
    g->childAlignment = alignment;
    return g;
}
}  // namespace

VerticalLayoutGroup* AddVerticalLayout(Parent object, float spacing, const Padding& padding,
                                       TextAnchor alignment) {
    return AddLinearLayout<VerticalLayoutGroup>(object, spacing, padding, alignment);
}

HorizontalLayoutGroup* AddHorizontalLayout(Parent object, float spacing, const Padding& padding,
                                           TextAnchor alignment) {
    return AddLinearLayout<HorizontalLayoutGroup>(object, spacing, padding, alignment);
}

}  // namespace platform::ui
