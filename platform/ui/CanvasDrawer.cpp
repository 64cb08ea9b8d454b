#include "platform/ui/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

struct Walk {
    DrawContext& ctx;
    TextEngine& text;
    SpriteLibrary& sprites;
    bool screen;
    std::vector<Rect> clips;

    Vec2 ToScreen(Vec3 p) const { return screen ? Vec2{p.x, ctx.screenSize.y - p.y} : ctx.WorldToScreen(p); }
};

// Screen bounds of a rectangle of local space.
Rect ScreenBounds(const GraphicDraw& d, const Rect& r) {
    Vec2 c[4] = {d.ToScreen({r.XMin(), r.YMin()}), d.ToScreen({r.XMax(), r.YMin()}),
                 d.ToScreen({r.XMax(), r.YMax()}), d.ToScreen({r.XMin(), r.YMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Skeletons, particles and sprites inside an interface tree draw in its order: through the canvas's
// own mapping (screen pixels for a screen canvas, the camera for a world canvas), under its clips and
// faded with its groups.
void DrawRenderer(Renderer& r, float alpha, Walk& w) {
    DrawContext sub = w.ctx;
    sub.screenCanvas = w.screen;
    float opacity = w.ctx.list.Opacity();
    w.ctx.list.SetOpacity(opacity * alpha);
    w.ctx.world.Guarded(r, "Draw", [&] { r.Draw(sub); });
    w.ctx.list.SetOpacity(opacity);
}

void Visit(GameObject& go, const Matrix4x4& parent, Quat parentRotation, float alpha, Walk& w,
           bool mirrorBack = false) {
    if (!go.ActiveSelf() || go.DestroyRequested()) return;
    Transform& t = go.GetTransform();
    Matrix4x4 m = parent * Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    if (mirrorBack) m = m * Matrix4x4::TRS({0, 0, 0}, Quat::Identity(), {-1, 1, 1});
    Quat rotation = parentRotation * t.LocalRotation();

    GraphicDraw d{w.ctx.list, w.text, w.sprites, w.ctx.world, {}, {}, {}};
    Vec2 o = w.ToScreen(m.MultiplyPoint({0, 0, 0}));
    d.origin = o;
    d.axisX = w.ToScreen(m.MultiplyPoint({1, 0, 0})) - o;
    d.axisY = w.ToScreen(m.MultiplyPoint({0, 1, 0})) - o;
    auto* rt = dynamic_cast<RectTransform*>(&t);

    bool clipped = false;
    for (auto& c : go.Components()) {
        if (!c->Enabled() || c->DestroyRequested()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get())) {
            alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
        } else if (rt && !clipped && dynamic_cast<RectMask*>(c.get())) {
            Rect r = ScreenBounds(d, rt->GetRect());
            if (!w.clips.empty()) r = Intersect(r, w.clips.back());
            w.clips.push_back(r);
            w.ctx.list.PushClip(r);
            clipped = true;
        }
    }
    // A fully transparent group draws nothing below it.
    if (alpha > 1e-4f && !(clipped && (w.clips.back().width <= 0 || w.clips.back().height <= 0))) {
        bool turned = (rotation * Vec3::Forward()).z < -1e-4f;
        for (auto& c : go.Components()) {
            if (auto* r = dynamic_cast<Renderer*>(c.get())) {
                if (r->Enabled() && !r->DestroyRequested()) DrawRenderer(*r, alpha, w);
                continue;
            }
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->Enabled() || g->DestroyRequested() || !rt) continue;
            if (turned && g->hideWhenTurned) continue;
            if (!w.clips.empty() && !ScreenBounds(d, rt->GetRect()).Overlaps(w.clips.back())) continue;
            Color tint = g->TintColor();
            d.tint = {tint.r, tint.g, tint.b, tint.a * alpha};
            w.ctx.world.Guarded(*g, "Draw", [&] { g->Draw(d); });
        }
        for (size_t i = 0; i < go.Children().size(); ++i) Visit(*go.Children()[i], m, rotation, alpha, w);
    }
    if (clipped) {
        w.clips.pop_back();
        w.ctx.list.PopClip();
    }
}

}  // namespace

void CanvasDrawer::Draw(Canvas& canvas, DrawContext& ctx) {
    World& world = ctx.world;
    Walk w{ctx, world.Service<TextEngine>(), world.Service<SpriteLibrary>(), canvas.IsScreenSpace(), {}};
    GameObject& root = canvas.GetGameObject();
    // A root screen canvas starts from screen pixels; a world canvas follows what it hangs from.
    // Turning over is judged within the canvas alone, so a bar on a fighter that faces left by a half
    // turn is never hidden; and it is mirrored back about the canvas's origin, so its numbers read
    // the right way round and its fill drains from the same side whichever way the fighter faces.
    Transform* space = root.GetTransform().SpaceParent();
    Matrix4x4 base = space ? space->LocalToWorldMatrix() : Matrix4x4{};
    bool mirrored = !w.screen && base.m[0][0] * base.m[1][1] - base.m[0][1] * base.m[1][0] < 0;
    Quat rotation = Quat::Identity();
    Visit(root, base, rotation, 1.0f, w, mirrored);
}

}  // namespace platform
