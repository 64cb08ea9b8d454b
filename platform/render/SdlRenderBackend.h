#pragma once
// Draws with SDL2's renderer: into a window, or into a software surface for headless screenshots.
// Sprites are textures made once per name (a PNG from the resources folder or a placeholder), text
// lines are cached as textures.

#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_FRect;
struct SDL_Color;

namespace platform {

class TextEngine;
class SpriteLibrary;

class SdlRenderBackend : public RenderBackend {
public:
    // A window of the given size (nullptr, logged, when no display is available).
    static std::unique_ptr<SdlRenderBackend> CreateWindow(const std::string& title, int width, int height,
                                                          TextEngine& text, SpriteLibrary& sprites,
                                                          const std::string& resourcesFolder);
    // An off-screen software surface.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height, TextEngine& text,
                                                             SpriteLibrary& sprites,
                                                             const std::string& resourcesFolder);
    ~SdlRenderBackend() override;

    void BeginFrame(int width, int height, Color clear) override;
    void Draw(const DrawList& list) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    Color ReadPixel(int x, int y) override;
    bool DrawsPixels() const override { return true; }

    SDL_Window* Window() const { return window_; }
    // Pixel size of the drawing area (the window's output size).
    void OutputSize(int& w, int& h) const;

private:
    SdlRenderBackend(TextEngine& text, SpriteLibrary& sprites, std::string resourcesFolder)
        : text_(text), sprites_(sprites), resourcesFolder_(std::move(resourcesFolder)) {}
    // `pixelSize` is the size a vector sprite is shown at (0 for pictures of a fixed size).
    SDL_Texture* SpriteTexture(const std::string& name, bool greyscale = false, int pixelSize = 0,
                               bool silhouette = false);
    SDL_Texture* TextTexture(const TextCommand& t, int& w, int& h);
    void DrawThickLines(const LineCommand& l);
    void DrawGeometry(const GeometryCommand& g, SDL_Texture* tex);
    bool FillOffscreen(const SDL_FRect& r, SDL_Color c);
    void EnsureSurfaceSize(int width, int height);

    TextEngine& text_;
    SpriteLibrary& sprites_;
    std::string resourcesFolder_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // off-screen target
    std::unordered_map<std::string, SDL_Texture*> spriteTextures_;
    std::unordered_map<std::string, SDL_Texture*> greySpriteTextures_;
    std::unordered_map<std::string, SDL_Texture*> silhouetteSpriteTextures_;
    struct TextEntry {
        SDL_Texture* texture;
        int w, h;
        std::list<std::string>::iterator age;
    };
    std::unordered_map<std::string, TextEntry> textCache_;
    std::list<std::string> textAge_;  // most recently used first
};

}  // namespace platform
