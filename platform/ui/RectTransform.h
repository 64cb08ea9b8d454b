#pragma once
// The layout rectangle of an interface object, and of the layout boxes that fighters and monsters use
// in the world: anchors in the parent's rectangle (fractions, minimum and maximum corner), a pivot
// (fraction of its own rectangle), an anchored position (the pivot's offset from the anchor reference
// point) and a size delta (the size beyond the anchors' span). Without a parent rectangle the anchors
// span nothing, so the size is the size delta and the anchored position is the local position.
//
// The anchored position is what is kept: when the parent's rectangle changes (a resized window, a
// layout box, a pivot tween) the rectangle follows its anchors. Moving the transform itself (a tween of
// the world position, a reparenting that keeps the world position) is taken back into the anchored
// position, so both ways of placing an object agree.

#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace platform {

class Canvas;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    Vec2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 a);
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 a);
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 p);
    Vec2 AnchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vec2 p);
    // The anchored position with the local z.
    Vec3 AnchoredPosition3D() const { return {anchored_.x, anchored_.y, LocalPosition().z}; }
    void SetAnchoredPosition3D(Vec3 p);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    // The lower-left and upper-right corners relative to their anchors.
    Vec2 OffsetMin() const;
    void SetOffsetMin(Vec2 o);
    Vec2 OffsetMax() const;
    void SetOffsetMax(Vec2 o);

    // The rectangle in local space: the pivot is at the origin.
    Rect GetRect() const;
    Vec2 Size() const;
    // Sets the size on one axis whatever the anchors' span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` away from it, with that size on the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;

    // The parent's rectangle in the parent's local space (empty at the origin without a parent rectangle).
    Rect ParentRect() const;

    // A root screen canvas is laid out in screen pixels wherever it hangs: neither its parent's
    // transform nor its parent's rectangle counts.
    Transform* SpaceParent() const override;

protected:
    void OnTransformChanged() override;
    // Keeping the world position re-reads the anchored position in the new parent; otherwise the
    // anchored position is kept and the rectangle takes its place in the new parent.
    void OnParentChanged(bool worldPositionStays) override;

private:
    friend class Canvas;
    RectTransform* ParentRectTransform() const;
    bool IsRootScreenCanvas() const;
    Vec2 AnchorReference(const Rect& parent) const;
    bool Stretches() const { return anchorMin_.x != anchorMax_.x || anchorMin_.y != anchorMax_.y; }
    // Writes the local position that the anchored position gives in the current parent rectangle.
    void ApplyLocalPosition();
    void RectChanged();        // own size or pivot changed: children follow
    void ParentRectChanged();  // called by the parent
    void PropagateToChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchored_{0, 0};
    Vec2 sizeDelta_{100, 100};

    Ref<Canvas> canvas_;  // the canvas on this object, once it has woken

    // Bookkeeping that tells our own position writes from outside ones.
    Vec3 appliedLocal_{};
    bool attached_ = false;
    bool syncing_ = false;
    mutable Vec2 size_{};
    mutable bool sizeValid_ = false;
};

}  // namespace platform
