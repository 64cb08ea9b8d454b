#pragma once
// Base of everything drawn in the world: sorted by sorting layer, then order in layer, then the
// order in which renderers were enabled.

#include <string>

#include "platform/core/Component.h"
#include "platform/render/RenderService.h"
#include "platform/render/ShaderValueBlock.h"

namespace platform {

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void OnEnable() override;
    void OnDisable() override;
    virtual void Draw(DrawContext& ctx) = 0;

    uint64_t RegistrationIndex() const { return registration_; }
    void SetRegistrationIndex(uint64_t i) { registration_ = i; }

    // The renderer keeps a copy of the block; later changes to the caller's block need another Set.
    void SetPropertyBlock(const ShaderValueBlock& block) { block_ = block; }
    void GetPropertyBlock(ShaderValueBlock& block) const { block = block_; }
    // The block's "_FillPhase", held to 0..1 (0 without one).
    float FillPhase() const;

private:
    uint64_t registration_ = 0;
    ShaderValueBlock block_;
};

// A named sprite (or its placeholder), tinted, sized in world units at scale 1.
class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    Color color = Color::White();
    Vec2 size{0, 0};  // zero: the sprite's own world size
    bool flipX = false;
    bool flipY = false;
    // Blends the sprite towards its greyscale look (0 to 1), as the grey effect of locked things asks.
    float greyAmount = 0;

    // Accessors the tween helpers use (Tweens::Fade, Tweens::ColorTo), as on interface images.
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    void Draw(DrawContext& ctx) override;
    Vec2 DrawSize() const;
};

// A line of text in the world, centred on the object (for titles and labels).
class TextRenderer : public Renderer {
public:
    std::string text;
    Color color = Color::White();
    float characterSize = 0.5f;  // line height in world units
    bool bold = false;

    void Draw(DrawContext& ctx) override;
};

}  // namespace platform
