/*
 * Paints pictures as RGBA bytes by asking, at points inside each pixel, what colour a shape has
 * there. Each public painter hands Sample a small function that turns a point into a distance, an
 * inside test or a height, and from that into a colour; Sample averages the answers, which smooths
 * the edges. Points are in pixels with y growing downward, so the star flips y to stand upright.
 * Nothing is kept between calls.
 */
#include "foundation/ui/skin/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace skin::paint {

using platform::Color;
using platform::SpritePixels;
using platform::Vec2;

namespace {

// Per axis, so the colour function runs 16 times for each pixel.
constexpr int kSamples = 4;

// A picture from a function giving the colour (straight alpha) at a point of pixel space.
SpritePixels Sample(int width, int height, const std::function<Color(Vec2)>& at) {
    SpritePixels out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Colours are summed weighted by alpha and later divided by the alpha sum, so clear
            // samples do not darken an edge. With 8 of 16 samples opaque red and 8 clear, red is 8
            // / 8, byte 255, and alpha 8 / 16, byte 128.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    Color c = at({x + (sx + 0.5f) / kSamples, y + (sy + 0.5f) / kSamples});
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            uint8_t* p = &out.rgba[(static_cast<size_t>(y) * width + x) * 4];
            auto byte = [](float v) {
                return static_cast<uint8_t>(std::lround(platform::Mathf::Clamp01(v) * 255));
            };
            p[0] = byte(a > 0 ? r / a : 0);
            p[1] = byte(a > 0 ? g / a : 0);
            p[2] = byte(a > 0 ? b / a : 0);
            p[3] = byte(a / (kSamples * kSamples));
        }
    return out;
}

// Signed distance to a rounded box centred at the origin (negative inside).
float BoxDistance(Vec2 p, Vec2 half, float radius) {
    // For half {50, 30} and radius 10, the point {50, 0} gives q {10, -20} and 10 + 0 - 10 = 0, on
    // the edge; the square corner {50, 30} gives 14.1 - 10 = 4.1, outside the rounding.
    Vec2 q{std::fabs(p.x) - half.x + radius, std::fabs(p.y) - half.y + radius};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Magnitude() + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// The layers of a box at a distance from its edge and a height (0 top, 1 bottom).
Color BoxColor(float distance, float v, const BoxStyle& s) {
    if (distance > 0) return Color::Clear();
    if (-distance <= s.border) return s.borderColor;
    Color fill = Color::Lerp(s.top, s.bottom, v);
    // Strongest at the top and gone by mid-height: a highlight alpha of 0.35 weighs 0.175 at v
    // 0.25. The fill keeps its own alpha.
    if (s.highlight > 0 && -distance <= s.border + s.highlight && v < 0.5f)
        return Color::Lerp(fill, {s.highlightColor.r, s.highlightColor.g, s.highlightColor.b, fill.a},
                           s.highlightColor.a * (1 - v * 2));
    return fill;
}

bool InsideStar(Vec2 p, float outer, float inner) {
    // The star's ten corners, a point straight up.
    Vec2 corners[10];
    for (int i = 0; i < 10; ++i) {
        float a = platform::Mathf::PI / 2 + i * platform::Mathf::PI / 5;
        float r = i % 2 == 0 ? outer : inner;
        corners[i] = {std::cos(a) * r, std::sin(a) * r};
    }
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const Vec2 &a = corners[i], &b = corners[j];
        // Even-odd rule: each edge crossed to the right of p flips the answer. The first test also
        // skips level edges, so the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    // Clamping t keeps the nearest point on the segment, which rounds the ends of a stroke. The
    // ends a and b must differ, as their squared distance is the divisor.
    float t = platform::Mathf::Clamp01(Vec2::Dot(p - a, ab) / ab.SqrMagnitude());
    return (p - (a + ab * t)).Magnitude();
}

}  // namespace

SpritePixels RoundedBox(int width, int height, const BoxStyle& style) {
    Vec2 half{width / 2.0f, height / 2.0f};
    return Sample(width, height, [&](Vec2 p) {
        Vec2 c{p.x - half.x, half.y - p.y};
        // The radius is capped at half the shorter side: 30 on a 100 x 40 picture becomes 20.
        return BoxColor(BoxDistance(c, half, std::min(style.radius, std::min(half.x, half.y))), p.y / height,
                        style);
    });
}

SpritePixels Disc(int size, const BoxStyle& style) {
    float r = size / 2.0f;
    return Sample(size, size, [&](Vec2 p) {
        float d = Vec2::Distance(p, {r, r}) - r;
        return BoxColor(d, p.y / size, style);
    });
}

SpritePixels Star(int size, Color fill, Color outline, float outlineWidth) {
    float outer = size * 0.5f;
    return Sample(size, size, [&](Vec2 p) {
        Vec2 c{p.x - size / 2.0f,
               size * 0.53f - p.y};  // a little low: the star's weight sits under its middle
        if (!InsideStar(c, outer, outer * 0.45f)) return Color::Clear();
        float inset = outer - outlineWidth * 2.2f;
        // Magnifying the point is the same as testing a star shrunk to radius inset. At size 64
        // and outlineWidth 2, inset is 32 - 4.4 = 27.6. The width times 2.2 must stay below outer.
        if (!InsideStar(c * (outer / inset), outer, outer * 0.45f)) return outline;
        float v = p.y / size;
        return Color::Lerp(fill, {fill.r * 0.78f, fill.g * 0.78f, fill.b * 0.78f, fill.a}, v);
    });
}

SpritePixels CrossDisc(int size, const BoxStyle& disc, Color cross, float crossWidth) {
    float r = size / 2.0f;
    float arm = size * 0.2f;
    return Sample(size, size, [&](Vec2 p) {
        float d = Vec2::Distance(p, {r, r}) - r;
        Color base = BoxColor(d, p.y / size, disc);
        // Keeps the cross from being painted outside the disc.
        if (base.a <= 0) return base;
        float line = std::min(SegmentDistance(p, {r - arm, r - arm}, {r + arm, r + arm}),
                              SegmentDistance(p, {r - arm, r + arm}, {r + arm, r - arm}));
        return line <= crossWidth / 2 ? cross : base;
    });
}

SpritePixels Gradient(int width, int height, Color top, Color bottom) {
    return Sample(width, height, [&](Vec2 p) { return Color::Lerp(top, bottom, p.y / height); });
}

}  // namespace skin::paint
