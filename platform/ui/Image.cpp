/*
 * Draws a sprite or plain rectangle whole, in nine parts or partly filled. Draw settles colour and
 * grey, then passes the work to one of three shape routines, sometimes twice for a partial grey.
 * Filled shapes are worked out in a unit square with y upwards, and both the screen position and
 * the texture coordinates come from the same unit points, so a partial fill cuts the picture
 * instead of squeezing it.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/SpriteLibrary.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// The weights sum to 1, so white stays white and black stays black; opacity is left alone.
Color Greyed(Color c) {
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

// Unit-square point (x right, y up) to texture coordinates (origin top left).
Vec2 Uv(Vec2 unit) {
    return {unit.x, 1 - unit.y};
}

// Where a ray from a point of the unit square leaves it.
Vec2 RayToSquare(Vec2 c, float degrees) {
    float a = degrees * Mathf::Deg2Rad;
    Vec2 d{std::cos(a), std::sin(a)};
    // Directions this close to an axis ignore the other axis. From the corner (0, 0) at 90 degrees
    // the cosine may come out as a tiny negative number, and the left side would then give t = 0
    // and collapse the ray onto its start.
    constexpr float kEps = 1e-5f;
    float t = Mathf::Infinity;
    if (d.x > kEps) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -kEps) t = std::min(t, -c.x / d.x);
    if (d.y > kEps) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -kEps) t = std::min(t, -c.y / d.y);
    if (!std::isfinite(t)) t = 0;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// The part of the unit square swept from `start` degrees by `sweep` degrees around `c`, as a fan
// (first point the apex).
std::vector<Vec2> RadialFan(Vec2 c, float start, float sweep) {
    // The outline runs from the apex to the start point, through the corners passed on the way, to
    // the end point. Without the corners the fan would cut straight across them.
    std::vector<Vec2> fan{c, RayToSquare(c, start)};
    struct Corner {
        float along;
        Vec2 p;
    };
    std::vector<Corner> corners;
    const Vec2 square[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    float dir = sweep < 0 ? -1.0f : 1.0f;
    for (Vec2 p : square) {
        Vec2 v = p - c;
        // An apex that lies on a corner has no direction to itself.
        if (v.SqrMagnitude() < 1e-10f) continue;
        float angle = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start in the sweep's own direction, from 0 to 360. From the
        // centre, starting at -90 and going clockwise, the bottom-left corner at -135 is 45 along
        // and the top-left one at 135 is 135 along, so a sweep of 180 takes in both.
        float along = Mathf::Repeat((angle - start) * dir, 360.0f);
        // A corner right at the start is left out, because the start point already stands there.
        if (along > 1e-3f && along < std::fabs(sweep)) corners.push_back({along, p});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.along < b.along; });
    for (auto& k : corners) fan.push_back(k.p);
    fan.push_back(RayToSquare(c, start + sweep));
    return fan;
}

}  // namespace

void Image::Draw(GraphicDraw& d) {
    Color c = color * d.tint;
    if (c.a <= 0) return;
    Rect r = GetRectTransform().GetRect();
    float grey = Mathf::Clamp01(greyAmount);
    if (ActiveSprite().empty()) {
        // A plain rectangle greys by its colour alone.
        if (grey > 0) c = Color::Lerp(c, Greyed(c), grey);
        // Without a sprite there are no borders to keep, so sliced is drawn like simple.
        if (type == Type::Filled)
            DrawFilled(d, r, c, false);
        else
            DrawSimple(d, r, c, false);
        return;
    }
    auto draw = [&](Color col, bool asGrey) {
        switch (type) {
            case Type::Simple:
                DrawSimple(d, r, col, asGrey);
                break;
            case Type::Sliced:
                DrawSliced(d, r, col, asGrey);
                break;
            case Type::Filled:
                DrawFilled(d, r, col, asGrey);
                break;
        }
    };
    // A partial grey lays the greyscale picture over the coloured one with the amount as opacity.
    if (grey < 1) draw(c, false);
    // At an amount of 1 the coloured pass is skipped and this one stands alone; at 0.25 it covers
    // the coloured picture at a quarter of its opacity.
    if (grey > 0) draw({c.r, c.g, c.b, c.a * grey}, true);
}

void Image::DrawSimple(GraphicDraw& d, const Rect& r, Color c, bool grey) {
    d.Quad(r, c, ActiveSprite(), {0, 0}, {1, 1}, grey);
}

void Image::DrawSliced(GraphicDraw& d, const Rect& r, Color c, bool grey) {
    const SpriteInfo& info = d.sprites.Get(ActiveSprite());
    float l = info.border[0], b = info.border[1], rt = info.border[2], t = info.border[3];
    if (l + rt <= 0 && b + t <= 0) {
        DrawSimple(d, r, c, grey);
        return;
    }
    // Borders are kept at one canvas unit per texture pixel, shrunk together when the rectangle is smaller.
    float kx = l + rt > r.width ? r.width / (l + rt) : 1.0f;
    // Borders of 30 and 30 in a height of 40 shrink by 2/3 to 20 each, so they meet without
    // overlapping and the middle row has no height left to draw.
    float ky = b + t > r.height ? r.height / (b + t) : 1.0f;
    const float xs[4] = {r.XMin(), r.XMin() + l * kx, r.XMax() - rt * kx, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + b * ky, r.YMax() - t * ky, r.YMax()};
    float w = static_cast<float>(info.width), h = static_cast<float>(info.height);
    const float us[4] = {0, l / w, 1 - rt / w, 1};
    const float vs[4] = {1, 1 - b / h, t / h, 0};  // texture v for each y, origin at the top
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Rows run bottom to top while texture v runs downwards, so the cell's top edge takes
            // its v from j + 1.
            d.Quad(cell, c, ActiveSprite(), {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, grey);
        }
}

void Image::DrawFilled(GraphicDraw& d, const Rect& r, Color c, bool grey) {
    float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    const std::string& spr = ActiveSprite();
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        bool fromEnd = fillOrigin == 1;
        // An amount of 0.25 from the right end sets u0.x to 0.75: a rectangle 200 wide draws its
        // last 50 units with the last quarter of the sprite.
        Vec2 u0{0, 0}, u1{1, 1};  // unit-square corners of the shown part
        if (fillMethod == FillMethod::Horizontal) {
            if (fromEnd)
                u0.x = 1 - amount;
            else
                u1.x = amount;
        } else {
            if (fromEnd)
                u0.y = 1 - amount;
            else
                u1.y = amount;
        }
        Rect part{r.x + r.width * u0.x, r.y + r.height * u0.y, r.width * (u1.x - u0.x),
                  r.height * (u1.y - u0.y)};
        d.Quad(part, c, spr, Uv({u0.x, u1.y}), Uv({u1.x, u0.y}), grey);
        return;
    }
    Vec2 centre;
    float start = 0, sweep = 0;
    // Wraps any integer into 0 to 3, negative ones included: -1 becomes 3. This keeps the table
    // lookups below in range.
    int o = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        static constexpr float kStart[4] = {-90, 0, 90, 180};
        centre = {0.5f, 0.5f};
        start = kStart[o];
        sweep = 360 * amount;
    } else if (fillMethod == FillMethod::Radial180) {
        static const Vec2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static constexpr float kInward[4] = {90, 0, -90, 180};
        centre = kCentre[o];
        // Starts along the edge, a quarter turn from the inward direction. For the bottom edge
        // clockwise that is 90 + 90 = 180, pointing left, and half the amount sweeps 90 degrees to
        // point straight up.
        start = kInward[o] + (fillClockwise ? 90.0f : -90.0f);
        sweep = 180 * amount;
    } else {
        static const Vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static constexpr float kMiddle[4] = {45, -45, -135, 135};
        centre = kCentre[o];
        // Starts on one of the two sides meeting at the corner, 45 degrees from the diagonal:
        // bottom-left clockwise begins at 90, straight up, and a full amount ends at 0, along the
        // bottom.
        start = kMiddle[o] + (fillClockwise ? 45.0f : -45.0f);
        sweep = 90 * amount;
    }
    // Angles grow anticlockwise here because y points up, so clockwise is a negative sweep.
    if (fillClockwise) sweep = -sweep;
    std::vector<Vec2> fan = RadialFan(centre, start, sweep);
    std::vector<Vertex> verts;
    verts.reserve(fan.size());
    for (Vec2 u : fan) verts.push_back({d.ToScreen({r.x + r.width * u.x, r.y + r.height * u.y}), c, Uv(u)});
    std::vector<int> idx;
    // Each triangle joins the apex to two neighbouring outline points, so 5 fan points give 3
    // triangles.
    for (size_t i = 1; i + 1 < fan.size(); ++i)
        idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    d.list.Mesh(spr, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()),
                grey);
}

}  // namespace platform
