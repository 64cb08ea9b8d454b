#pragma once
// Drawing of one world. In the Draw step of the frame it asks every draw source, in order, to append
// to the frame's draw list (world renderers first, canvases and overlays on top) and hands the list
// to the backend. Headless runs draw only the frames a screenshot is taken of.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;
class Renderer;
class World;

// The world-to-screen mapping of a frame.
struct DrawContext {
    World& world;
    DrawList& list;
    Vec2 screenSize;
    Rect view;  // visible world rectangle
    // Set while a screen canvas draws the renderers of its tree: their world space is then the
    // canvas's, screen pixels with the origin at the bottom left, whatever the camera shows.
    bool screenCanvas = false;

    // Screen pixels, origin top left.
    Vec2 WorldToScreen(Vec3 p) const {
        if (screenCanvas) return {p.x, screenSize.y - p.y};
        return {(p.x - view.x) / view.width * screenSize.x,
                (1.0f - (p.y - view.y) / view.height) * screenSize.y};
    }
    float PixelsPerUnit() const {
        if (screenCanvas) return 1.0f;
        return view.height > 0 ? screenSize.y / view.height : 1.0f;
    }
};

// Draw-source orders used by the platform.
namespace DrawOrder {
inline constexpr int World = 0;
inline constexpr int WorldDebug = 500;
inline constexpr int Canvas = 1000;
inline constexpr int Overlay = 2000;
}  // namespace DrawOrder

class RenderService {
public:
    explicit RenderService(World& world);
    ~RenderService();

    void SetBackend(std::unique_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    RenderBackend* Backend() const { return backend_.get(); }
    Vec2 ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Window runs draw every frame; headless runs only when a screenshot is due.
    void SetDrawEveryFrame(bool every) { drawEveryFrame_ = every; }

    using SourceId = int;
    SourceId AddDrawSource(int order, std::function<void(DrawContext&)> source);
    void RemoveDrawSource(SourceId id);

    // Saves the next drawn frame (drawing it even in a headless run).
    void RequestScreenshot(std::string path);
    bool ScreenshotPending() const { return !screenshotPath_.empty(); }
    // Screenshots that could not be saved (each logged with its reason).
    int FailedScreenshots() const { return failedScreenshots_; }
    // Builds and submits a frame now.
    void DrawNow();
    const DrawList& LastDrawList() const { return list_; }

    // Sorting layers by name; unknown names are added after the known ones.
    int SortingLayerOrder(const std::string& name);
    void SetSortingLayers(const std::vector<std::string>& namesInOrder);

    // World renderers (SpriteRenderer, TextRenderer, ...) register while enabled.
    void AddRenderer(Renderer& r);
    void RemoveRenderer(Renderer& r);
    // Renderers that the interface draws inside its canvases (in their tree's order, through the
    // canvas's mapping) and the world pass therefore leaves out; the interface system sets it.
    void SetInterfaceOwner(std::function<bool(const Renderer&)> owns) { interfaceOwns_ = std::move(owns); }

private:
    void DrawWorld(DrawContext& ctx);

    struct Source {
        SourceId id;
        int order;
        std::function<void(DrawContext&)> fn;
    };
    World& world_;
    int systemId_;
    std::unique_ptr<RenderBackend> backend_;
    Vec2 screenSize_{1280, 720};
    bool drawEveryFrame_ = true;
    std::vector<Source> sources_;
    SourceId nextSource_ = 1;
    std::string screenshotPath_;
    int failedScreenshots_ = 0;
    DrawList list_;
    std::map<std::string, int> sortingLayers_;
    std::vector<Ref<Renderer>> renderers_;
    uint64_t registrations_ = 0;
    std::function<bool(const Renderer&)> interfaceOwns_;
};

}  // namespace platform
