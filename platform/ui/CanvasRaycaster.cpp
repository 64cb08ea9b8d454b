/*
 * Finds the pointer's target by walking a screen canvas's tree depth first and keeping the latest
 * graphic that accepts the point, so the one drawn last wins. Raycast sets the starting matrix and
 * rotation; Visit passes each child its combined matrix, rotation and blocking state by value, so
 * one branch never affects its siblings. Only `hit` is shared, and later visits overwrite it.
 */
#include "platform/ui/CanvasRaycaster.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The local point of the object's plane under a screen point (the view looks straight along z);
// false when the plane is edge-on.
bool LocalPoint(const Matrix4x4& m, Vec2 p, Vec2& local) {
    // Inverts just the x and y part of the matrix by its determinant. With scale 2 and offset 10
    // on both axes, screen x 30 gives rx 20, det 4 and local x 2 * 20 / 4 = 10.
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-9f) return false;
    float rx = p.x - m.m[0][3], ry = p.y - m.m[1][3];
    local = {(d * rx - b * ry) / det, (a * ry - c * rx) / det};
    return true;
}

bool Inside(const Rect& r, Vec2 p) {
    return p.x >= r.XMin() && p.x <= r.XMax() && p.y >= r.YMin() && p.y <= r.YMax();
}

void Visit(GameObject& go, const Matrix4x4& parent, Quat parentRotation, bool blocks, Vec2 point,
           GameObject*& hit) {
    if (!go.ActiveSelf() || go.DestroyRequested()) return;
    Transform& t = go.GetTransform();
    Matrix4x4 m = parent * Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    Quat rotation = parentRotation * t.LocalRotation();
    auto* rt = dynamic_cast<RectTransform*>(&t);
    Vec2 local;
    bool hasLocal = LocalPoint(m, point, local);

    // Groups and masks are settled before the graphics are tested, so their place in the component
    // list does not matter and they also apply to graphics on the same object.
    for (auto& c : go.Components()) {
        if (!c->Enabled() || c->DestroyRequested()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
        } else if (rt && dynamic_cast<RectMask*>(c.get())) {
            // Nothing below a mask is hit outside it.
            if (!hasLocal || !Inside(rt->GetRect(), local)) return;
        }
    }
    if (blocks && hasLocal && rt) {
        // Judged from the rotations alone, because a mirroring scale in the matrix would look like
        // a turn.
        bool turned = (rotation * Vec3::Forward()).z < -1e-4f;
        for (auto& c : go.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->Enabled() || g->DestroyRequested() || !g->raycastTarget) continue;
            if (turned && g->hideWhenTurned) continue;
            if (g->HitTest(local)) hit = &go;
        }
    }
    // Children come after the object's own graphics and so override them. They are visited even
    // when `blocks` is false, since a group below with `ignoreParentGroups` may catch the pointer
    // again.
    for (size_t i = 0; i < go.Children().size(); ++i)
        Visit(*go.Children()[i], m, rotation, blocks, point, hit);
}

}  // namespace

GameObject* CanvasRaycaster::Raycast(Canvas& canvas, Vec2 point) {
    if (!canvas.IsScreenSpace()) return nullptr;
    GameObject& root = canvas.GetGameObject();
    // Screen pixels, wherever the canvas hangs; turning over is judged within the canvas alone.
    Transform* space = root.GetTransform().SpaceParent();
    // Stops at the space above the root, because Visit applies the root's own position, rotation
    // and scale; starting from the root's matrix would apply them twice.
    Matrix4x4 base = space ? space->LocalToWorldMatrix() : Matrix4x4{};
    Quat rotation = Quat::Identity();
    GameObject* hit = nullptr;
    Visit(root, base, rotation, true, point, hit);
    return hit;
}

}  // namespace platform
