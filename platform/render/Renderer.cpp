/*
 * Turns world renderers into draw-list commands. Enabling and disabling a renderer adds it to and
 * removes it from the world's RenderService, which calls Draw in sorted order. Draw maps the
 * object's transform through the DrawContext to screen pixels and appends quads, meshes or text
 * for the backend to paint later.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"

namespace platform {

void Renderer::OnEnable() {
    GetWorld().Service<RenderService>().AddRenderer(*this);
}
void Renderer::OnDisable() {
    GetWorld().Service<RenderService>().RemoveRenderer(*this);
}

float Renderer::FillPhase() const {
    float phase = block_.GetFloat(ShaderValueBlock::kFillPhase);
    // A NaN or infinite value counts as no fill instead of reaching the clamp.
    return std::isfinite(phase) ? Mathf::Clamp01(phase) : 0.0f;
}

Vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive: a size of {2, 0} falls back to the sprite's own.
    if (size.x > 0 && size.y > 0) return size;
    return GetWorld().Service<SpriteLibrary>().Get(sprite).WorldSize();
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (color.a <= 0) return;
    Vec2 s = DrawSize();
    Vec2 pivot = GetWorld().Service<SpriteLibrary>().Get(sprite).pivot;
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    // Local edges around the pivot: a 2 by 1 sprite with pivot (0.5, 0.5) spans -1 to 1 and -0.5
    // to 0.5.
    float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
    float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
    Vec2 c[4] = {
        ctx.WorldToScreen(m.MultiplyPoint({x0, y1, 0})), ctx.WorldToScreen(m.MultiplyPoint({x1, y1, 0})),
        ctx.WorldToScreen(m.MultiplyPoint({x1, y0, 0})), ctx.WorldToScreen(m.MultiplyPoint({x0, y0, 0}))};
    Vec2 uvMin{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f};
    Vec2 uvMax{flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f};
    const std::string name = sprite.empty() ? std::string("(white)") : sprite;
    float grey = Mathf::Clamp01(greyAmount);
    // At full grey the coloured picture is left out, or it would show through a translucent grey
    // one.
    if (grey < 1) ctx.list.Quad(c, color, name, uvMin, uvMax);
    if (grey > 0) {
        // A partial grey lays the greyscale picture over the coloured one with the amount as opacity.
        Color g{color.r, color.g, color.b, color.a * grey};
        const Vertex v[4] = {{c[0], g, {uvMin.x, uvMin.y}},
                             {c[1], g, {uvMax.x, uvMin.y}},
                             {c[2], g, {uvMax.x, uvMax.y}},
                             {c[3], g, {uvMin.x, uvMax.y}}};
        static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
        ctx.list.Mesh(name, v, 4, kIndices, 6, true);
    }
    // Comes last, so that the fill covers both the coloured and the grey picture.
    if (float fill = FillPhase(); fill > 0) ctx.list.SilhouetteQuad(c, color.a * fill, name, uvMin, uvMax);
}

void TextRenderer::Draw(DrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    // A size of 0.5 at 72 pixels per unit and scale 1 gives 36 pixels; a negative scale ends in
    // the return below.
    float px = characterSize * ctx.PixelsPerUnit() * GetTransform().LossyScale().y;
    if (px < 1) return;
    Vec2 measured = GetWorld().Service<TextEngine>().Measure(text, px, bold);
    Vec2 centre = ctx.WorldToScreen(GetTransform().Position());
    TextCommand cmd;
    cmd.utf8 = text;
    cmd.pixelSize = px;
    cmd.color = color;
    cmd.bold = bold;
    cmd.topLeft = {centre.x - measured.x / 2, centre.y - measured.y / 2};
    ctx.list.Text(std::move(cmd));
}

}  // namespace platform
