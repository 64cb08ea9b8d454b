/*
 * Opens fonts through SDL_ttf on demand, keeps one per rounded pixel size and weight, and measures
 * text with them. The engines share a user count that decides when the library starts and quits;
 * an engine closes its fonts before that, as closing them needs the library running. Without a
 * usable font the measurements are estimates from the pixel size.
 */
#include "platform/render/TextEngine.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {
int g_ttfUsers = 0;

std::string FontPath(bool bold) {
    std::string path = THORNVALE_DEFAULT_FONT;
    if (bold) {
        // Cuts the four-character extension, so "Name.ttf" becomes "Name-Bold.ttf"; if that file
        // does not exist, bold text uses the regular font.
        auto b = path.substr(0, path.size() - 4) + "-Bold.ttf";
        if (std::filesystem::exists(b)) return b;
    }
    return path;
}
}  // namespace

TextEngine::TextEngine() {
    if (g_ttfUsers == 0 && TTF_Init() != 0) {
        Log::Error(std::string("Text drawing is unavailable: ") + TTF_GetError());
        return;
    }
    ++g_ttfUsers;
    available_ = std::filesystem::exists(FontPath(false));
    if (!available_) Log::Error(std::string("The font file is missing: ") + FontPath(false));
}

TextEngine::~TextEngine() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    if (g_ttfUsers > 0 && --g_ttfUsers == 0) TTF_Quit();
}

_TTF_Font* TextEngine::Font(float pixelSize, bool bold) {
    if (!available_) return nullptr;
    int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    auto key = std::make_pair(size, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FontPath(bold).c_str(), size);
    if (!f) Log::Error(std::string("The font could not be opened: ") + TTF_GetError());
    // A failed open is stored as null too, so its error is logged once per size and weight, not at
    // each call.
    fonts_[key] = f;
    return f;
}

Vec2 TextEngine::Measure(std::string_view utf8, float pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    // The estimated width counts bytes, not characters: 10 bytes at size 20 give 110 by 24.
    if (!f) return {pixelSize * 0.55f * static_cast<float>(utf8.size()), pixelSize * 1.2f};
    int w = 0, h = 0;
    std::string s(utf8);
    if (s.empty()) return {0, static_cast<float>(TTF_FontLineSkip(f))};
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float TextEngine::LineHeight(float pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : pixelSize * 1.2f;
}

float TextEngine::Ascent(float pixelSize, bool bold) {
    TTF_Font* f = Font(pixelSize, bold);
    return f ? static_cast<float>(TTF_FontAscent(f)) : pixelSize * 0.95f;
}

}  // namespace platform
