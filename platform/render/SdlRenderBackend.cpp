/*
 * Paints a draw list with SDL, into a window or onto a software surface in memory, and reads the
 * result back for screenshots and pixel tests. A frame goes BeginFrame, Draw, an optional
 * SaveScreenshot, EndFrame. Draw walks the commands in order and turns them into rectangle fills,
 * texture copies, triangles, lines or clip changes. Pictures and text become textures on first use
 * and are kept in caches; they belong to the renderer, so they are destroyed before it. A window
 * run has window_ set, an off-screen run surface_, and several steps branch on these.
 */
#include "platform/render/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"

namespace platform {
namespace {
// Text textures kept at most; beyond this TextTexture drops the least recently used ones.
constexpr size_t kTextCacheSize = 512;

SDL_Color ToSdl(Color c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Draws a placeholder sprite: a shape in the sprite's colour, a darker outline and its label.
SDL_Surface* MakePlaceholder(const SpriteInfo& info, TextEngine& text) {
    const int w = info.width, h = info.height;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<uint32_t*>(s->pixels);
    // Pitch counts bytes and a pixel takes 4, so this is the row length in pixels, which may
    // exceed w.
    const int pitch = s->pitch / 4;
    Color fill = info.name == "(white)" ? Color::White() : info.color;
    Color edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixel centres mapped to -1..1: in a width of 100, x = 0 gives -0.99 and x = 99 gives
            // 0.99, so a box has no clear pixels.
            float u = (x + 0.5f) / w * 2 - 1, v = (y + 0.5f) / h * 2 - 1;  // -1..1
            float d;  // signed distance-like measure: <= 1 inside
            switch (info.name == "(white)" ? PlaceholderShape::Box : info.shape) {
                case PlaceholderShape::Circle:
                    d = std::sqrt(u * u + v * v);
                    break;
                case PlaceholderShape::Diamond:
                    d = std::fabs(u) + std::fabs(v);
                    break;
                case PlaceholderShape::RoundedBox: {
                    // The corner arc counts only where both axes pass 0.7: its centre lies at 0.7
                    // and its radius is 0.3. At u = v = 0.99 the excess is 0.29 each, d = 0.7 +
                    // 0.41 = 1.11, and the pixel stays clear.
                    float ax = std::max(std::fabs(u) - 0.7f, 0.0f), ay = std::max(std::fabs(v) - 0.7f, 0.0f);
                    d = ax > 0 && ay > 0 ? 0.7f + std::sqrt(ax * ax + ay * ay)
                                         : std::max(std::fabs(u), std::fabs(v));
                    break;
                }
                default:
                    d = std::max(std::fabs(u), std::fabs(v));
                    break;
            }
            Color c = d <= 0.86f ? fill : (d <= 1.0f ? edge : Color::Clear());
            // Overwrites the outline too, so a tint applied when drawing gives one flat colour.
            if (info.name == "(white)") c = Color::White();
            px[y * pitch + x] = SDL_MapRGBA(s->format, c.R8(), c.G8(), c.B8(), c.A8());
        }
    if (!info.label.empty() && info.name != "(white)") {
        if (TTF_Font* f = text.Font(static_cast<float>(h) * 0.34f, true)) {
            SDL_Surface* t = TTF_RenderUTF8_Blended(f, info.label.c_str(), {20, 20, 24, 230});
            if (t) {
                SDL_Rect dst{(w - t->w) / 2, (h - t->h) / 2, t->w, t->h};
                SDL_BlitSurface(t, nullptr, s, &dst);
                SDL_FreeSurface(t);
            }
        }
    }
    return s;
}
// Pixels made in code, as a surface of their own.
SDL_Surface* CopyPixels(const SpritePixels& p) {
    // The buffer must hold 4 bytes per pixel, 16 for a 2 by 2 picture. The cast makes the product
    // size_t, where int could overflow. Null lets SpriteTexture go on to its next source.
    if (p.width <= 0 || p.height <= 0 || p.rgba.size() < static_cast<size_t>(p.width) * p.height * 4)
        return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width, p.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    // Copied row by row because the surface may pad its rows while the source is packed.
    for (int y = 0; y < p.height; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.rgba.data() + y * p.width * 4,
                    p.width * 4);
    return s;
}

// An SVG file rasterised at a size; nullptr (logged once per file) when it cannot be read.
SDL_Surface* LoadVector(const std::string& file, int size) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    // Only what looks like SVG is parsed (the library's parser leaks on files of other kinds).
    SDL_Surface* s = rw && IMG_isSVG(rw) ? IMG_LoadSizedSVG_RW(rw, size, size) : nullptr;
    // The SVG loader leaves the stream open, so it is closed here on success and failure alike.
    if (rw) SDL_RWclose(rw);
    if (!s) Log::Warning("The picture " + file + " cannot be read; its sprite keeps its placeholder");
    return s;
}

// The size, in screen pixels, at which a vector sprite must be rasterised for a mesh that shows it:
// the longest screen edge per unit of texture coordinates, rounded up to steps of 32 so that a
// picture growing in a tween is not rasterised anew every frame.
int VectorSize(const GeometryCommand& g) {
    float best = 0;
    for (size_t i = 0; i + 2 < g.indices.size(); i += 3)
        for (int e = 0; e < 3; ++e) {
            const Vertex& a = g.vertices[g.indices[i + e]];
            const Vertex& b = g.vertices[g.indices[i + (e + 1) % 3]];
            float uv = (b.uv - a.uv).Magnitude();
            // An edge 100 pixels long that covers half the texture asks for 200, which becomes 224
            // below. Edges with almost no texture span are skipped, as the division would blow up.
            if (uv > 1e-3f) best = std::max(best, (b.position - a.position).Magnitude() / uv);
        }
    int size = static_cast<int>(std::ceil(best / 32.0f)) * 32;
    // With no usable edge the size is the minimum of 32; the upper limit bounds the memory of one
    // picture.
    return std::clamp(size, 32, 1024);
}

// Calls `change` with every pixel (R, G, B, A bytes) of the surface, converted to RGBA32 first.
template <class Change>
void ChangePixels(SDL_Surface*& s, Change change) {
    // The pointer is taken by reference because conversion frees the old surface, and the caller
    // must go on with the new one. When conversion fails the surface stays as it was and `change`
    // is not called.
    if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return;
        SDL_FreeSurface(s);
        s = converted;
    }
    SDL_LockSurface(s);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) change(px + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
}

// Replaces every pixel by its luminance, keeping alpha (the look of a greyed-out interface image).
void MakeGreyscale(SDL_Surface*& s) {
    ChangePixels(s, [](uint8_t* p) {
        // The weights add up to 1, so white stays 255; pure red gives 76.245, rounded to 76.
        auto l = static_cast<uint8_t>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
        p[0] = p[1] = p[2] = l;
    });
}

// Makes every pixel white, keeping alpha (the silhouette a hit flash lays over a picture).
void MakeSilhouette(SDL_Surface*& s) {
    ChangePixels(s, [](uint8_t* p) { p[0] = p[1] = p[2] = 255; });
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateWindow(const std::string& title, int width,
                                                                 int height, TextEngine& text,
                                                                 SpriteLibrary& sprites,
                                                                 const std::string& resourcesFolder) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window can be opened: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend(text, sprites, resourcesFolder));
    b->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // On this and the next failure, leaving the function destroys `b`, whose destructor frees what
    // was made so far.
    if (!b->window_) {
        Log::Error(std::string("The window could not be created: ") + SDL_GetError());
        return nullptr;
    }
    b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->renderer_) b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->renderer_) {
        Log::Error(std::string("No renderer is available: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height, TextEngine& text,
                                                                    SpriteLibrary& sprites,
                                                                    const std::string& resourcesFolder) {
    std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend(text, sprites, resourcesFolder));
    b->EnsureSurfaceSize(width, height);
    if (!b->renderer_) return nullptr;
    return b;
}

// Makes the off-screen target fit the frame. A window run or an unchanged size returns at once, so
// textures stay cached from frame to frame. A new size rebuilds everything, because a software
// renderer is bound to its surface and each texture to its renderer.
void SdlRenderBackend::EnsureSurfaceSize(int width, int height) {
    if (window_) return;
    if (surface_ && surface_->w == width && surface_->h == height) return;
    for (auto& [n, t] : spriteTextures_) SDL_DestroyTexture(t);
    spriteTextures_.clear();
    for (auto& [n, t] : greySpriteTextures_) SDL_DestroyTexture(t);
    greySpriteTextures_.clear();
    for (auto& [n, t] : silhouetteSpriteTextures_) SDL_DestroyTexture(t);
    silhouetteSpriteTextures_.clear();
    for (auto& [k, e] : textCache_) SDL_DestroyTexture(e.texture);
    textCache_.clear();
    textAge_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    // An opaque target: frames are opaque, and blending into it is the software blitters' fastest case.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        Log::Error(std::string("The off-screen renderer could not be created: ") + SDL_GetError());
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [n, t] : spriteTextures_) SDL_DestroyTexture(t);
    for (auto& [n, t] : greySpriteTextures_) SDL_DestroyTexture(t);
    for (auto& [n, t] : silhouetteSpriteTextures_) SDL_DestroyTexture(t);
    for (auto& [k, e] : textCache_) SDL_DestroyTexture(e.texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

// Gives real output pixels, which can differ from the logical size in a resized or high-density
// window. If SDL cannot tell, the surface's size is used, or zero.
void SdlRenderBackend::OutputSize(int& w, int& h) const {
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
    w = surface_ ? surface_->w : 0;
    h = surface_ ? surface_->h : 0;
}

void SdlRenderBackend::BeginFrame(int width, int height, Color clear) {
    EnsureSurfaceSize(width, height);
    if (!renderer_) return;
    // Draw coordinates stay those of the given size, and SDL scales them to the window, with bars
    // where the proportions differ.
    if (window_) SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear.R8(), clear.G8(), clear.B8(), 255);
    SDL_RenderClear(renderer_);
}

// Finds or makes the texture of a sprite. Sources are tried in order: a PNG in the resources
// folder, pixels made in code, a vector file, then the placeholder, so a missing picture still
// shows something. The pixels are turned white or grey before upload, and each look has its own
// cache.
SDL_Texture* SdlRenderBackend::SpriteTexture(const std::string& name, bool greyscale, int pixelSize,
                                             bool silhouette) {
    auto& cache =
        silhouette ? silhouetteSpriteTextures_ : (greyscale ? greySpriteTextures_ : spriteTextures_);
    // A sized vector picture gets one entry per size, such as the name, the separator and 128; a
    // size of 0 uses the plain name.
    const std::string key = pixelSize > 0 ? name + '\x1f' + std::to_string(pixelSize) : name;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    SDL_Surface* s = nullptr;
    std::string file = resourcesFolder_ + "/Sprites/" + name + ".png";
    std::error_code ec;
    const SpriteInfo& info = sprites_.Get(name);
    // An empty name or one with ".." is not looked up as a file; the sources below serve it
    // instead.
    if (!name.empty() && name.find("..") == std::string::npos && std::filesystem::exists(file, ec))
        s = IMG_Load(file.c_str());
    if (!s && info.pixels) s = CopyPixels(*info.pixels);
    if (!s && !info.vectorFile.empty())
        s = LoadVector(info.vectorFile, pixelSize > 0 ? pixelSize : info.width);
    if (!s) s = MakePlaceholder(info, text_);
    if (s && silhouette)
        MakeSilhouette(s);
    else if (s && greyscale)
        MakeGreyscale(s);
    SDL_Texture* t = s ? SDL_CreateTextureFromSurface(renderer_, s) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // A null result is cached as well, so a failed upload is not repeated in every frame.
    cache[key] = t;
    return t;
}

// Returns the cached texture of a text in one style and colour, rendering it on a miss, or null on
// failure. The cache keeps ownership, and a later call may evict the texture, so it is meant to be
// drawn at once.
SDL_Texture* SdlRenderBackend::TextTexture(const TextCommand& cmd, int& w, int& h) {
    Color c = cmd.color;
    // Alpha is left out of the key because Draw applies it when painting, so fading text reuses
    // one texture.
    std::string key = cmd.utf8 + '\x1f' + std::to_string(std::lround(cmd.pixelSize)) +
                      (cmd.bold ? "b" : "r") + (cmd.strikethrough ? "s" : "-") + std::to_string(c.R8()) +
                      "," + std::to_string(c.G8()) + "," + std::to_string(c.B8());
    if (auto it = textCache_.find(key); it != textCache_.end()) {
        // Moves the key to the front as most recently used; splice keeps the stored iterator
        // valid.
        textAge_.splice(textAge_.begin(), textAge_, it->second.age);
        w = it->second.w;
        h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = text_.Font(cmd.pixelSize, cmd.bold);
    if (!f) return nullptr;
    // The font belongs to the shared TextEngine, so its style is put back after rendering, or
    // later text would be struck through.
    TTF_SetFontStyle(f, cmd.strikethrough ? TTF_STYLE_STRIKETHROUGH : TTF_STYLE_NORMAL);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, cmd.utf8.c_str(), {c.R8(), c.G8(), c.B8(), 255});
    TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s);
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textAge_.push_front(key);
    textCache_[key] = {t, w, h, textAge_.begin()};
    // The new entry sits at the front of textAge_, so eviction from the back takes older ones.
    // Each key in the list has its entry in the map, which the lookup below relies on.
    while (textCache_.size() > kTextCacheSize) {
        auto old = textCache_.find(textAge_.back());
        SDL_DestroyTexture(old->second.texture);
        textCache_.erase(old);
        textAge_.pop_back();
    }
    return t;
}

// Thin lines go to SDL as one polyline; wider ones become one quad of two triangles per segment,
// with no joint shape between them.
void SdlRenderBackend::DrawThickLines(const LineCommand& l) {
    size_t n = l.points.size();
    if (n < 2) return;
    // Three points make 2 segments, or 3 when closed, the last one running back to the first by
    // the modulo below.
    size_t segments = l.closed ? n : n - 1;
    if (l.width <= 1.01f) {
        SDL_SetRenderDrawColor(renderer_, l.color.R8(), l.color.G8(), l.color.B8(), l.color.A8());
        std::vector<SDL_FPoint> pts;
        for (auto& p : l.points) pts.push_back({p.x, p.y});
        if (l.closed) pts.push_back({l.points[0].x, l.points[0].y});
        SDL_RenderDrawLinesF(renderer_, pts.data(), static_cast<int>(pts.size()));
        return;
    }
    std::vector<SDL_Vertex> verts;
    SDL_Color col = ToSdl(l.color);
    for (size_t i = 0; i < segments; ++i) {
        Vec2 a = l.points[i], b = l.points[(i + 1) % n];
        Vec2 d = (b - a).Normalized();
        // Half the width at right angles to the segment: from (0, 0) to (10, 0) at width 4 this is
        // (0, 2), so the quad spans y from -2 to 2.
        Vec2 nrm{-d.y * l.width / 2, d.x * l.width / 2};
        SDL_Vertex q[6] = {
            {{a.x + nrm.x, a.y + nrm.y}, col, {0, 0}}, {{b.x + nrm.x, b.y + nrm.y}, col, {0, 0}},
            {{b.x - nrm.x, b.y - nrm.y}, col, {0, 0}}, {{a.x + nrm.x, a.y + nrm.y}, col, {0, 0}},
            {{b.x - nrm.x, b.y - nrm.y}, col, {0, 0}}, {{a.x - nrm.x, a.y - nrm.y}, col, {0, 0}}};
        verts.insert(verts.end(), q, q + 6);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

namespace {
// An upright, unmirrored rectangle of one colour with straight texture coordinates: the four
// vertices of a quad (top-left, top-right, bottom-right, bottom-left) in the list's usual order.
bool IsPlainRect(const std::vector<Vertex>& v, const std::vector<int>& idx, size_t i) {
    constexpr float kEps = 1e-3f;
    if (i + 6 > idx.size()) return false;
    int b = idx[i];
    // A quad starting at vertex 4 must be listed as 4, 5, 6, 4, 6, 7.
    if (idx[i + 1] != b + 1 || idx[i + 2] != b + 2 || idx[i + 3] != b || idx[i + 4] != b + 2 ||
        idx[i + 5] != b + 3)
        return false;
    // Must precede the pointers below, which read four vertices from b on.
    if (b < 0 || static_cast<size_t>(b) + 4 > v.size()) return false;
    const Vertex *tl = &v[b], *tr = &v[b + 1], *br = &v[b + 2], *bl = &v[b + 3];
    auto same = [&](float a, float c) { return std::fabs(a - c) < kEps; };
    if (!same(tl->position.y, tr->position.y) || !same(bl->position.y, br->position.y)) return false;
    if (!same(tl->position.x, bl->position.x) || !same(tr->position.x, br->position.x)) return false;
    // Screen y grows downwards, so right must exceed left and bottom must exceed top; mirrored or
    // empty shapes go to the triangle path.
    if (tr->position.x <= tl->position.x || bl->position.y <= tl->position.y) return false;
    if (!(tl->color == tr->color) || !(tl->color == br->color) || !(tl->color == bl->color)) return false;
    // Mirrored texture coordinates still pass; DrawGeometry turns them into a flip.
    if (!same(tl->uv.y, tr->uv.y) || !same(bl->uv.y, br->uv.y) || !same(tl->uv.x, bl->uv.x) ||
        !same(tr->uv.x, br->uv.x))
        return false;
    return true;
}
}  // namespace

// SDL's own software fills are slow for the small rectangles an interface is made of (its streaming
// stores cost far more than the pixels on short rows) and its blended fill goes through a generic
// per-pixel path; the off-screen target is ours, so plain rectangles are filled on it directly.
bool SdlRenderBackend::FillOffscreen(const SDL_FRect& r, SDL_Color c) {
    // False means that nothing was drawn and the caller must fill the rectangle; true means done,
    // even when clipping or zero alpha left nothing to paint.
    if (!surface_ || window_ || surface_->format->format != SDL_PIXELFORMAT_RGB888) return false;
    SDL_RenderFlush(renderer_);  // what was queued before lands first
    // Edges are rounded, not the size: x 10.4 and width 5.2 fill columns 10 to 15, as the end 15.6
    // rounds to 16 and is exclusive.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.w));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.h));
    SDL_Rect clip{0, 0, surface_->w, surface_->h};
    // Direct writes bypass SDL's clipping, so the rectangle is cut by hand to the surface and the
    // active clip; otherwise the row pointers could run outside the pixels.
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect rc;
        SDL_RenderGetClipRect(renderer_, &rc);
        SDL_IntersectRect(&clip, &rc, &clip);
    }
    x0 = std::max(x0, clip.x);
    y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.x + clip.w);
    y1 = std::min(y1, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1 || c.a == 0) return true;
    auto* base = static_cast<uint8_t*>(surface_->pixels);
    if (c.a == 255) {
        uint32_t px = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        for (int y = y0; y < y1; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(base + y * surface_->pitch);
            std::fill(row + x0, row + x1, px);
        }
        return true;
    }
    // Each channel becomes (source * a + target * (255 - a) + 127) / 255, where 127 rounds to the
    // nearest value: 200 over 100 at alpha 128 gives 38427 / 255 = 150. The sum is at most 65152,
    // well within 32 bits.
    const uint32_t a = c.a, ia = 255 - a;
    const uint32_t sr = c.r * a, sg = c.g * a, sb = c.b * a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(base + y * surface_->pitch);
        for (int x = x0; x < x1; ++x) {
            uint32_t d = row[x];
            uint32_t r8 = (sr + ((d >> 16) & 0xff) * ia + 127) / 255;
            uint32_t g8 = (sg + ((d >> 8) & 0xff) * ia + 127) / 255;
            uint32_t b8 = (sb + (d & 0xff) * ia + 127) / 255;
            row[x] = (r8 << 16) | (g8 << 8) | b8;
        }
    }
    return true;
}

// Plain rectangles go through the renderer's rectangle fill and copy, which on the software
// renderer are many times faster than rasterising two triangles; everything else is geometry.
void SdlRenderBackend::DrawGeometry(const GeometryCommand& g, SDL_Texture* tex) {
    std::vector<SDL_Vertex> verts;
    std::vector<int> pending;
    // Draws the triangles gathered so far. It must run before a rectangle is drawn and at the end,
    // or overlapping shapes would change their order. Only the indices are cleared, since the
    // vertices serve the whole command.
    auto flush = [&] {
        if (pending.empty()) return;
        SDL_RenderGeometry(renderer_, tex, verts.data(), static_cast<int>(verts.size()), pending.data(),
                           static_cast<int>(pending.size()));
        pending.clear();
    };
    verts.reserve(g.vertices.size());
    for (auto& v : g.vertices)
        verts.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    size_t i = 0;
    while (i < g.indices.size()) {
        if (!IsPlainRect(g.vertices, g.indices, i)) {
            // One triangle is queued at a time, so a rectangle that starts at the next triangle is
            // still found.
            for (size_t k = 0; k < 3 && i < g.indices.size(); ++k) pending.push_back(g.indices[i++]);
            continue;
        }
        flush();
        const Vertex& tl = g.vertices[g.indices[i]];
        const Vertex& br = g.vertices[g.indices[i] + 2];
        SDL_FRect dst{tl.position.x, tl.position.y, br.position.x - tl.position.x,
                      br.position.y - tl.position.y};
        // Whole pixels from rounded edges: rectangles that meet (the pieces of a sliced picture)
        // share their edge instead of leaving a gap where position and size round apart.
        const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
        // A piece from 10.4 to 20.6 becomes 10 to 21, and its neighbour starting at 20.6 begins at
        // 21.
        const SDL_Rect whole{x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0,
                             static_cast<int>(std::lround(dst.y + dst.h)) - y0};
        SDL_Color c = ToSdl(tl.color);
        if (!tex) {
            if (!FillOffscreen(dst, c)) {
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer_, &whole);
            }
        } else {
            float u0 = std::min(tl.uv.x, br.uv.x), u1 = std::max(tl.uv.x, br.uv.x);
            float v0 = std::min(tl.uv.y, br.uv.y), v1 = std::max(tl.uv.y, br.uv.y);
            // Texture coordinates 0.25 to 0.75 of a picture 64 wide give source column 16 and
            // width 32. A mirrored order goes into the flip flags instead of a negative size.
            SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                         static_cast<int>(std::lround((u1 - u0) * tw)),
                         static_cast<int>(std::lround((v1 - v0) * th))};
            int flip =
                (tl.uv.x > br.uv.x ? SDL_FLIP_HORIZONTAL : 0) | (tl.uv.y > br.uv.y ? SDL_FLIP_VERTICAL : 0);
            // The tint is set on the texture itself, which is cached and shared, so it is put back
            // to neutral after the copy.
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            if (src.w > 0 && src.h > 0 && whole.w > 0 && whole.h > 0)
                SDL_RenderCopyEx(renderer_, tex, &src, &whole, 0, nullptr,
                                 static_cast<SDL_RendererFlip>(flip));
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        i += 6;
    }
    flush();
}

void SdlRenderBackend::Draw(const DrawList& list) {
    if (!renderer_) return;
    for (const auto& cmd : list.Commands()) {
        if (auto* g = std::get_if<GeometryCommand>(&cmd)) {
            SDL_Texture* tex = nullptr;
            if (!g->sprite.empty()) {
                // Vector pictures are rasterised for the size at which this command shows them;
                // size 0 keeps one texture per name for the other sprites.
                bool vector = !sprites_.Get(g->sprite).vectorFile.empty();
                tex = SpriteTexture(g->sprite, g->greyscale, vector ? VectorSize(*g) : 0, g->silhouette);
            }
            DrawGeometry(*g, tex);
        } else if (auto* t = std::get_if<TextCommand>(&cmd)) {
            int w = 0, h = 0;
            SDL_Texture* tex = TextTexture(*t, w, h);
            if (!tex) continue;
            if (t->useQuad) {
                // The cached texture may still carry the alpha of an earlier unrotated draw. It is
                // reset because the opacity is in the vertex colours here, which are white since
                // the texture already holds the text colour.
                SDL_SetTextureAlphaMod(tex, 255);
                SDL_Color c{255, 255, 255, t->color.A8()};
                const Vec2* q = t->quad;
                SDL_Vertex v[4] = {{{q[0].x, q[0].y}, c, {0, 0}},
                                   {{q[1].x, q[1].y}, c, {1, 0}},
                                   {{q[2].x, q[2].y}, c, {1, 1}},
                                   {{q[3].x, q[3].y}, c, {0, 1}}};
                static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
                SDL_RenderGeometry(renderer_, tex, v, 4, kQuad, 6);
                continue;
            }
            SDL_SetTextureAlphaMod(tex, t->color.A8());
            SDL_FRect dst{t->topLeft.x, t->topLeft.y, static_cast<float>(w), static_cast<float>(h)};
            // Rotation turns about the top-left corner; a null pivot would make SDL use the
            // centre.
            SDL_FPoint pivot{0, 0};
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, t->rotationDegrees, &pivot, SDL_FLIP_NONE);
        } else if (auto* l = std::get_if<LineCommand>(&cmd)) {
            DrawThickLines(*l);
        } else if (auto* c = std::get_if<ClipCommand>(&cmd)) {
            if (!c->enabled) {
                SDL_RenderSetClipRect(renderer_, nullptr);
            } else {
                SDL_Rect r{static_cast<int>(std::floor(c->rect.x)), static_cast<int>(std::floor(c->rect.y)),
                           static_cast<int>(std::ceil(c->rect.width)),
                           static_cast<int>(std::ceil(c->rect.height))};
                if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible
                SDL_RenderSetClipRect(renderer_, &r);
            }
        }
    }
    // A clip left on by the list must not limit what is drawn next.
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderBackend::EndFrame() {
    // Off-screen frames need no presenting; their pixels stay in surface_ for reading.
    if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

bool SdlRenderBackend::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    int w, h;
    // The real output size, so a scaled window is saved at its own resolution and not at the
    // logical size.
    OutputSize(w, h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    if (ok) {
        // The frame is opaque; keep the PNG opaque whatever the blending left in the alpha channel.
        auto* px = static_cast<uint8_t*>(s->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * s->pitch + x * 4 + 3] = 255;
        ok = IMG_SavePNG(s, path.c_str()) == 0;
    }
    if (!ok) Log::Error("The screenshot could not be saved to " + path + ": " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

// Gives the pixel as opaque, whatever alpha the target holds. Without a renderer, or when the read
// fails, the result is Color::Clear().
Color SdlRenderBackend::ReadPixel(int x, int y) {
    if (!renderer_) return Color::Clear();
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return Color::Clear();
    return Color::FromBytes(rgba[0], rgba[1], rgba[2], 255);
}

}  // namespace platform
