/*
 * Records draw calls as an ordered list of commands and merges neighbouring geometry where it can.
 * Quads, filled rectangles and silhouettes all end up in Mesh, which extends the last command or
 * starts a new one. The current opacity is multiplied into the colours as meshes, text and lines
 * are appended, so later changes do not affect them. Clips are kept on a stack, and the commands
 * carry the already intersected rectangle.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace platform {

void DrawList::Quad(const Vec2 corners[4], Color color, const std::string& sprite, Vec2 uvMin, Vec2 uvMax) {
    const Vertex v[4] = {{corners[0], color, {uvMin.x, uvMin.y}},
                         {corners[1], color, {uvMax.x, uvMin.y}},
                         {corners[2], color, {uvMax.x, uvMax.y}},
                         {corners[3], color, {uvMin.x, uvMax.y}}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Mesh(sprite, v, 4, kIndices, 6);
}

void DrawList::SilhouetteQuad(const Vec2 corners[4], float opacity, const std::string& sprite, Vec2 uvMin,
                              Vec2 uvMax) {
    // Zero, negative and NaN opacities draw nothing.
    if (!(opacity > 0)) return;
    const Color white{1, 1, 1, opacity > 1 ? 1.0f : opacity};
    const Vertex v[4] = {{corners[0], white, {uvMin.x, uvMin.y}},
                         {corners[1], white, {uvMax.x, uvMin.y}},
                         {corners[2], white, {uvMax.x, uvMax.y}},
                         {corners[3], white, {uvMin.x, uvMax.y}}};
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    Mesh(sprite, v, 4, kIndices, 6, false, true);
}

void DrawList::Mesh(const std::string& sprite, const Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount, bool greyscale, bool silhouette) {
    // Consecutive meshes of one sprite go into one batch.
    GeometryCommand* target = nullptr;
    // Only the last command may be extended: merging further back would change the drawing order,
    // and a clip or text in between must stay in between.
    if (!commands_.empty())
        if (auto* last = std::get_if<GeometryCommand>(&commands_.back());
            last && last->sprite == sprite && last->greyscale == greyscale && last->silhouette == silhouette)
            target = last;
    if (!target) {
        GeometryCommand g;
        g.sprite = sprite;
        g.greyscale = greyscale;
        g.silhouette = silhouette;
        commands_.emplace_back(std::move(g));
        target = &std::get<GeometryCommand>(commands_.back());
    }
    // Indices arrive relative to their own mesh and are shifted by the vertices already in the
    // batch: a second quad becomes 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(target->vertices.size());
    target->vertices.insert(target->vertices.end(), vertices, vertices + vertexCount);
    if (opacity_ != 1)
        for (size_t i = static_cast<size_t>(base); i < target->vertices.size(); ++i)
            target->vertices[i].color.a *= opacity_;
    for (int i = 0; i < indexCount; ++i) target->indices.push_back(base + indices[i]);
}

void DrawList::FilledRect(Rect r, Color color) {
    Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    Quad(c, color);
}

void DrawList::Text(TextCommand text) {
    text.color.a *= opacity_;
    commands_.emplace_back(std::move(text));
}

void DrawList::Lines(std::vector<Vec2> points, Color color, float width, bool closed) {
    color.a *= opacity_;
    commands_.emplace_back(LineCommand{std::move(points), color, width, closed});
}

// A nested clip can only shrink the area: x from 50 to 150 inside 0 to 100 becomes 50 to 100.
// Without overlap the size is 0, not negative.
void DrawList::PushClip(Rect r) {
    if (!clipStack_.empty()) {
        const Rect& o = clipStack_.back();
        float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
        float x1 = std::min(r.XMax(), o.XMax()), y1 = std::min(r.YMax(), o.YMax());
        r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipStack_.push_back(r);
    commands_.emplace_back(ClipCommand{true, r});
}

// Clip commands replace one another, so the enclosing rectangle must be sent again; with none
// left, clipping is switched off.
void DrawList::PopClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
    if (clipStack_.empty())
        commands_.emplace_back(ClipCommand{false, {}});
    else
        commands_.emplace_back(ClipCommand{true, clipStack_.back()});
}

}  // namespace platform
