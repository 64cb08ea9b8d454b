/*
 * Keeps a rectangle's anchored layout and its transform's local position in step, in both
 * directions. Most setters change the layout fields and end in ApplyLocalPosition, which derives
 * the local position; a position written from elsewhere arrives through OnTransformChanged and is
 * read back into anchored_. The flag syncing_ tells the two apart. The size is cached and computed
 * on demand from the parent, so a change must mark it stale before children are told to measure
 * again. Until the first OnTransformChanged sets attached_, no anchored position is applied or
 * passed down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

// canvas_ stays empty until the canvas has woken, so before that the object is laid out like an
// ordinary child.
bool RectTransform::IsRootScreenCanvas() const {
    Canvas* canvas = canvas_.Get();
    return canvas && canvas->IsScreenSpace() && canvas->IsRootCanvas();
}

Transform* RectTransform::SpaceParent() const {
    Transform* p = Parent();
    return p && !IsRootScreenCanvas() ? p : nullptr;
}

RectTransform* RectTransform::ParentRectTransform() const {
    if (!attached_) return nullptr;
    GameObject* p = GetGameObject().Parent();
    if (!p || IsRootScreenCanvas()) return nullptr;
    // Only the direct parent counts: one with a plain transform gives null, and no rectangle
    // further up is searched for.
    return dynamic_cast<RectTransform*>(&p->GetTransform());
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = ParentRectTransform();
    return p ? p->GetRect() : Rect{};
}

Vec2 RectTransform::Size() const {
    if (!sizeValid_) {
        Vec2 parentSize = ParentRect().Size();
        // A parent 800 wide with anchors 0.25 and 0.75 and a size delta of 20 gives 800 * 0.5 + 20
        // = 420. Equal anchors leave just the size delta.
        size_ = {parentSize.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 parentSize.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        sizeValid_ = true;
    }
    return size_;
}

Rect RectTransform::GetRect() const {
    Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // The pivot picks the point between the anchors. With anchors 0 and 1, pivot 0.25 and a parent
    // from x -400 with width 800, the reference is -400 + 800 * 0.25 = -200. Unclamped, so a pivot
    // outside 0 to 1 extrapolates.
    Vec2 a{Mathf::LerpUnclamped(anchorMin_.x, anchorMax_.x, pivot_.x),
           Mathf::LerpUnclamped(anchorMin_.y, anchorMax_.y, pivot_.y)};
    return {parent.x + parent.width * a.x, parent.y + parent.height * a.y};
}

void RectTransform::ApplyLocalPosition() {
    if (!attached_) return;
    Vec2 ref = AnchorReference(ParentRect());
    Vec3 lp{ref.x + anchored_.x, ref.y + anchored_.y, LocalPosition().z};
    // Recorded even when no write follows, because OnTransformChanged compares against it to
    // recognise a move from outside.
    appliedLocal_ = lp;
    if (lp == LocalPosition()) return;
    syncing_ = true;
    SetLocalPosition(lp);
    syncing_ = false;
}

void RectTransform::OnTransformChanged() {
    if (syncing_) return;
    if (!attached_) {
        // The first call comes once the transform belongs to its object.
        attached_ = true;
        anchored_ = Vec2(LocalPosition()) - AnchorReference(ParentRect());
        appliedLocal_ = LocalPosition();
        PropagateToChildren();  // children made before the rectangle now measure against it
        return;
    }
    Vec3 lp = LocalPosition();
    if (lp != appliedLocal_) {
        // Moved from outside: keep the new place and read the anchored position from it.
        anchored_ = Vec2(lp) - AnchorReference(ParentRect());
        appliedLocal_ = lp;
    }
}

void RectTransform::OnParentChanged(bool worldPositionStays) {
    if (!attached_) return;
    // Must precede PropagateToChildren, since the children read this size while placing
    // themselves.
    sizeValid_ = false;
    if (worldPositionStays) {
        anchored_ = Vec2(LocalPosition()) - AnchorReference(ParentRect());
        appliedLocal_ = LocalPosition();
    } else {
        ApplyLocalPosition();
    }
    PropagateToChildren();
}

void RectTransform::PropagateToChildren() {
    if (!attached_) return;
    for (auto& child : GetGameObject().Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform())) rt->ParentRectChanged();
}

void RectTransform::ParentRectChanged() {
    sizeValid_ = false;
    ApplyLocalPosition();
    // Only a stretched rectangle changes size with its parent; the others keep their children in place.
    if (Stretches()) PropagateToChildren();
}

void RectTransform::RectChanged() {
    sizeValid_ = false;
    ApplyLocalPosition();
    PropagateToChildren();
}

void RectTransform::SetAnchorMin(Vec2 a) {
    if (a == anchorMin_) return;
    anchorMin_ = a;
    RectChanged();
}

void RectTransform::SetAnchorMax(Vec2 a) {
    if (a == anchorMax_) return;
    anchorMax_ = a;
    RectChanged();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    RectChanged();
}

void RectTransform::SetPivot(Vec2 p) {
    if (p == pivot_) return;
    pivot_ = p;
    RectChanged();
}

// Size and pivot stay the same, so children, which are placed relative to this pivot, need no
// update.
void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchored_ = p;
    ApplyLocalPosition();
}

void RectTransform::SetAnchoredPosition3D(Vec3 p) {
    anchored_ = {p.x, p.y};
    Vec3 lp = LocalPosition();
    if (lp.z != p.z) {
        // Without the flag, OnTransformChanged would see the new z as an outside move and
        // overwrite anchored_ from the old x and y.
        syncing_ = true;
        SetLocalPosition({lp.x, lp.y, p.z});
        syncing_ = false;
    }
    ApplyLocalPosition();
}

void RectTransform::SetSizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    sizeDelta_ = s;
    RectChanged();
}

Vec2 RectTransform::OffsetMin() const {
    return {anchored_.x - sizeDelta_.x * pivot_.x, anchored_.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::OffsetMax() const {
    return {anchored_.x + sizeDelta_.x * (1 - pivot_.x), anchored_.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::SetOffsetMin(Vec2 o) {
    // The opposite corner is held fixed. With pivot 0.5, anchored 0 and size delta 100 the maximum
    // is 50; a new minimum of -30 gives size 80 and anchored -30 + 40 = 10, whose maximum is again
    // 50.
    Vec2 max = OffsetMax();
    Vec2 size = max - o;
    anchored_ = {o.x + size.x * pivot_.x, o.y + size.y * pivot_.y};
    sizeDelta_ = size;
    RectChanged();
}

void RectTransform::SetOffsetMax(Vec2 o) {
    Vec2 min = OffsetMin();
    Vec2 size = o - min;
    anchored_ = {min.x + size.x * pivot_.x, min.y + size.y * pivot_.y};
    sizeDelta_ = size;
    RectChanged();
}

// Solves Size() for the size delta: for a width of 420 in a parent 800 wide with an anchor span of
// 0.5, the delta becomes 420 - 400 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize = ParentRect().Size();
    Vec2 s = sizeDelta_;
    if (axis == Axis::Horizontal)
        s.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        s.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float a = end ? 1.0f : 0.0f;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        // The inset is measured inwards, hence negative from the top. Inset 10, size 40 and pivot
        // 0.5 put the pivot at -10 - 20 = -30, so the upper edge lies 10 below the parent's. The
        // other axis keeps its anchors and size.
        anchored_.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchored_.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
    }
    RectChanged();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    Rect r = GetRect();
    out[0] = {r.XMin(), r.YMin(), 0};
    out[1] = {r.XMin(), r.YMax(), 0};
    out[2] = {r.XMax(), r.YMax(), 0};
    out[3] = {r.XMax(), r.YMin(), 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    Matrix4x4 m = LocalToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

}  // namespace platform
