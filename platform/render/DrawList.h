#pragma once
// What a frame draws, in screen pixels (origin top left, y down), in order: textured or plain
// triangles, text runs, line strips and clip rectangles. World drawing, canvases and debug views
// each append their part; a backend (SDL window, software surface or nothing) turns it into pixels.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

struct Vertex {
    Vec2 position;  // pixels
    Color color;
    Vec2 uv;  // 0..1 across the sprite
};

// Triangles, optionally textured with a named sprite (empty: plain colour). A greyscale command draws
// the sprite's pixels desaturated (interface images greyed out by an effect); a silhouette command
// draws them white with their own alpha (laid over a picture, the flash of a fighter that is hit).
struct GeometryCommand {
    std::string sprite;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    bool greyscale = false;
    bool silhouette = false;
};

struct TextCommand {
    std::string utf8;
    float pixelSize = 24;
    Color color;
    Vec2 topLeft;               // pixels
    float rotationDegrees = 0;  // about topLeft, clockwise on screen
    bool bold = false;
    bool strikethrough = false;
    // When set, the rendered line is stretched onto this quad (top-left, top-right, bottom-right,
    // bottom-left, pixels) instead of being placed at topLeft: text of turned or squashed interface
    // rectangles (a card turning over, a label on a spinning wheel).
    bool useQuad = false;
    Vec2 quad[4];
};

struct LineCommand {
    std::vector<Vec2> points;  // a strip; closed when `closed`
    Color color;
    float width = 1;
    bool closed = false;
};

// Limits later commands to a rectangle (pixels); `enabled` false removes the limit.
struct ClipCommand {
    bool enabled = false;
    Rect rect;
};

using DrawCommand = std::variant<GeometryCommand, TextCommand, LineCommand, ClipCommand>;

class DrawList {
public:
    void Clear() { commands_.clear(); }
    const std::vector<DrawCommand>& Commands() const { return commands_; }
    size_t Size() const { return commands_.size(); }

    // A quad from four corners in order top-left, top-right, bottom-right, bottom-left.
    void Quad(const Vec2 corners[4], Color color, const std::string& sprite = {}, Vec2 uvMin = {0, 0},
              Vec2 uvMax = {1, 1});
    void FilledRect(Rect r, Color color);
    // Triangles of one sprite (or plain colour); consecutive meshes of the same sprite and mode batch.
    void Mesh(const std::string& sprite, const Vertex* vertices, int vertexCount, const int* indices,
              int indexCount, bool greyscale = false, bool silhouette = false);
    // The sprite's white silhouette on a quad at an opacity: drawn over the sprite's own quad, it
    // blends the picture toward white by that amount.
    void SilhouetteQuad(const Vec2 corners[4], float opacity, const std::string& sprite, Vec2 uvMin = {0, 0},
                        Vec2 uvMax = {1, 1});
    void Text(TextCommand text);
    void Lines(std::vector<Vec2> points, Color color, float width = 1, bool closed = false);
    void Geometry(GeometryCommand g) { commands_.emplace_back(std::move(g)); }
    void PushClip(Rect r);
    void PopClip();
    // Multiplies the opacity of everything appended from now on (a faded interface group drawing
    // renderers that know nothing of it); 1 ends it.
    void SetOpacity(float opacity) { opacity_ = opacity; }
    float Opacity() const { return opacity_; }

private:
    std::vector<DrawCommand> commands_;
    float opacity_ = 1;
    std::vector<Rect> clipStack_;
};

}  // namespace platform
