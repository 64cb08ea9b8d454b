/*
 * Sizes layout boxes and places their children. LayoutChildren picks the children that take part,
 * ContentSize adds up their sizes, Fit applies that total to the box, and Arrange positions the
 * children through PlaceChild. Arrange reads the box's current size, so fitting has to come before
 * it on the same axis. A box is registered with the UiSystem while it is enabled.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

// Although const, this can change the object: a transform that is not a RectTransform is switched
// to one. Awake calls it so that the switch happens early.
RectTransform& LayoutGroup::GetRectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) rt = GetGameObject().UseTransform<RectTransform>();
    return *rt;
}

void LayoutGroup::Awake() {
    GetRectTransform();
}

void LayoutGroup::OnEnable() {
    GetWorld().Service<UiSystem>().AddLayoutGroup(*this);
}

void LayoutGroup::OnDisable() {
    if (auto* ui = GetWorld().TryService<UiSystem>()) ui->RemoveLayoutGroup(*this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& child : GetGameObject().Children()) {
        if (!child->ActiveSelf() || child->DestroyRequested()) continue;
        auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rt) continue;
        auto* e = child->GetComponent<LayoutElement>();
        // A disabled LayoutElement does not exempt its child.
        if (e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

bool LayoutGroup::Fit(RectTransform::Axis axis) {
    bool horizontal = axis == RectTransform::Axis::Horizontal;
    if (!(horizontal ? fitWidth : fitHeight)) return false;
    Vec2 need = ContentSize();
    RectTransform& rt = GetRectTransform();
    float want = horizontal ? need.x : need.y;
    float have = horizontal ? rt.Size().x : rt.Size().y;
    // Differences up to 0.0001 count as no change, so rounding does not cause repeated resizing.
    if (std::fabs(have - want) <= 1e-4f) return false;
    rt.SetSizeWithCurrentAnchors(axis, want);
    return true;
}

// Converts a top-left position with y down into an anchored pivot position with y up. A 100 by 40
// child with a centred pivot at (10, 20) gets (60, -40). Size and position are written only when
// they differ.
void LayoutGroup::PlaceChild(RectTransform& child, float x, float y, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    Vec2 p = child.Pivot();
    Vec2 anchored{x + size.x * p.x, -(y + size.y * (1 - p.y))};
    if (child.AnchoredPosition() != anchored) child.SetAnchoredPosition(anchored);
}

// ---------------------------------------------------------------- column and row

Vec2 HorizontalOrVerticalLayoutGroup::ContentSize() const {
    auto children = LayoutChildren();
    float main = 0, cross = 0;
    for (RectTransform* c : children) {
        Vec2 s = c->Size();
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // Spacing goes between children only: three of height 20 with spacing 5 need 70. The check
    // keeps an empty box from getting negative spacing.
    if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
    float h = padding.left + padding.right, v = padding.top + padding.bottom;
    return vertical_ ? Vec2{cross + h, main + v} : Vec2{main + h, cross + v};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    auto children = LayoutChildren();
    if (children.empty()) return;
    Vec2 boxSize = GetRectTransform().Size();
    float innerW = boxSize.x - padding.left - padding.right;
    float innerH = boxSize.y - padding.top - padding.bottom;
    std::vector<Vec2> sizes;
    float main = 0;
    for (RectTransform* c : children) {
        Vec2 s = c->Size();
        // Stretching replaces the size across the column or row; the size along it stays the
        // child's own.
        if (stretchChildren) (vertical_ ? s.x : s.y) = vertical_ ? innerW : innerH;
        sizes.push_back(s);
        main += vertical_ ? s.y : s.x;
    }
    main += spacing * static_cast<float>(children.size() - 1);
    float fx = HorizontalFraction(childAlignment), fy = VerticalFraction(childAlignment);
    // The block of children sits in the box by the alignment on the main axis; each child on the
    // cross axis on its own.
    float pos = vertical_ ? padding.top + (innerH - main) * fy : padding.left + (innerW - main) * fx;
    // In a column with inner height 200, children needing 70 and a fraction of 0.5 start 65 below
    // the top padding.
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        if (vertical_) {
            PlaceChild(*children[i], padding.left + (innerW - s.x) * fx, pos, s);
            pos += s.y + spacing;
        } else {
            PlaceChild(*children[i], pos, padding.top + (innerH - s.y) * fy, s);
            pos += s.x + spacing;
        }
    }
}

}  // namespace platform
