#pragma once
// Turns a frame's draw list into pixels: an SDL window, an SDL software surface (headless
// screenshots) or nothing at all (tests).

#include <memory>
#include <string>

#include "platform/render/DrawList.h"

namespace platform {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(int width, int height, Color clear) = 0;
    virtual void Draw(const DrawList& list) = 0;
    virtual void EndFrame() = 0;
    // Writes the last drawn frame as a PNG file; false (logged) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    // Colour of one pixel of the last drawn frame (tests of what a frame shows).
    virtual Color ReadPixel(int x, int y) = 0;
    virtual bool DrawsPixels() const = 0;
};

// Draws nothing; keeps the last list for inspection.
class NullRenderBackend : public RenderBackend {
public:
    void BeginFrame(int, int, Color) override { frames_++; }
    void Draw(const DrawList& list) override { last_ = list; }
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
    Color ReadPixel(int, int) override { return Color::Clear(); }
    bool DrawsPixels() const override { return false; }
    const DrawList& LastList() const { return last_; }
    int Frames() const { return frames_; }

private:
    DrawList last_;
    int frames_ = 0;
};

}  // namespace platform
