#pragma once
// Layout boxes: components that place the active children of their rectangle in a column, a row or
// a grid, with padding inside the box, spacing between children and an alignment of the whole block
// of children in the box. Children with a LayoutElement that ignores layout, and inactive children,
// are left alone. A box can also fit its own size to its children (`fitWidth`, `fitHeight`, growing
// away from its pivot), which is how a scroll view's content follows the rows put into it.
//
// Arrangement is done by the interface system once a frame, before drawing; UiSystem::UpdateLayout
// runs it at once. Widths settle first, then heights: nested boxes fit their widths from the inside
// out and arrange from the outside in, then do the same for their heights, so a box whose height
// follows a width given by its parent (a grid in a stretching column) is right after one pass.
// Arranged children are anchored to the box's top-left corner, and their positions are the box's to
// set.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitWidth = false;
    bool fitHeight = false;

    RectTransform& GetRectTransform() const;
    // The children the box arranges, in child order.
    std::vector<RectTransform*> LayoutChildren() const;

    // The size the children need, padding included.
    virtual Vec2 ContentSize() const = 0;
    // Places the children in the box's current rectangle.
    virtual void Arrange() = 0;
    // Fits the box's own size to ContentSize on one axis, when asked for on that axis; true when the
    // size changed.
    bool Fit(RectTransform::Axis axis);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Puts a child's top-left corner at (x, y) from the box's top-left corner (y downwards).
    static void PlaceChild(RectTransform& child, float x, float y, Vec2 size);
};

// One column (vertical) or one row (horizontal). `stretchChildren` gives every child the box's inner
// width (a column) or height (a row); otherwise children keep their own sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool stretchChildren = false;

    Vec2 ContentSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace platform
