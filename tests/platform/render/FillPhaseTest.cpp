/*
 * Draws a red box as a sprite, as a skeleton or as a separated skeleton part, and reads the middle
 * pixel back to check how far the fill phase blends it toward white. The phase travels in a
 * ShaderValueBlock that is read from the renderer, changed and set again before the draw. A second
 * suite draws nothing and checks that a renderer holds its own copy of the block.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonRenderSeparator.h"
#include "platform/camera/Camera.h"
#include "platform/render/RenderService.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/ShaderValueBlock.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "tests/support/TestNames.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

using thornvale::test::PrintTo;

constexpr const char* kBox = "test/plain box";

// What draws the red box in the middle of the screen.
enum class Kind { Sprite, Skeleton, SeparatedPart };

struct FillCase {
    const char* name;
    Kind kind;
    float phase;
    Color expected;  // the middle pixel
};

class FillPhase : public WorldTest, public ::testing::WithParamInterface<FillCase> {
protected:
    FillPhase() {
        auto& render = GetWorld().Service<RenderService>();
        render.SetScreenSize({160, 90});
        // The offscreen image has the same size as the screen set above, so pixel (80, 45) is its
        // middle.
        render.SetBackend(SdlRenderBackend::CreateOffscreen(
            160, 90, GetWorld().Service<TextEngine>(), GetWorld().Service<SpriteLibrary>(), dataDir_.Str()));
        SpriteInfo box;
        box.name = kBox;
        // A white picture takes on the tint of whatever draws it, so a red tint comes out as pure
        // red.
        box.color = Color::White();
        box.shape = PlaceholderShape::Box;
        GetWorld().Service<SpriteLibrary>().Register(box);
        // Black is no case's expected colour, so a box that is missing or off the middle fails the
        // test.
        GetWorld().CreateGameObject("cam")->AddComponent<Camera>()->backgroundColor = Color::Black();
    }

    // The renderer whose block is set: the sprite, the skeleton, or the part that draws apart.
    Renderer* MakeRedBox(Kind kind) {
        GameObject* go = GetWorld().CreateGameObject("fighter");
        if (kind == Kind::Sprite) {
            auto* sprite = go->AddComponent<SpriteRenderer>();
            sprite->sprite = kBox;
            sprite->size = {4, 4};
            sprite->color = Color::Red();
            return sprite;
        }
        auto data = std::make_shared<SkeletonData>();
        // Same picture, size and colour as the sprite, so the kinds can share their expected
        // pixels.
        data->AddPart({"body", kBox, {0, 0}, 0, {4, 4}, Color::Red()});
        auto* skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->SetSkeleton(data);
        if (kind == Kind::Skeleton) return skeleton;
        auto* separator = go->AddComponent<SkeletonRenderSeparator>();
        // The separated part has a renderer of its own, and the block has to be set on that one.
        // Index 0 is the single part added above.
        return separator->PartRenderers().at(0);
    }

    Color Middle() {
        auto& render = GetWorld().Service<RenderService>();
        // The pixel is read from the finished picture, so the draw has to come first.
        render.DrawNow();
        return render.Backend()->ReadPixel(80, 45);
    }
};

TEST_P(FillPhase, DrawsThePictureBlendedTowardWhite) {
    const FillCase& c = GetParam();
    Renderer* renderer = MakeRedBox(c.kind);
    ShaderValueBlock block;
    // Starts from the renderer's current values, so that setting the block again changes the phase
    // alone.
    renderer->GetPropertyBlock(block);
    block.SetFloat(ShaderValueBlock::kFillPhase, c.phase);
    renderer->SetPropertyBlock(block);
    Color pixel = Middle();
    // At phase 0.5 each channel goes half of its way to 1: red stays 1, green and blue rise from 0
    // to 0.5. A phase of 3 has to look like 1. The tolerance is about five steps of an 8-bit
    // channel.
    EXPECT_NEAR(pixel.r, c.expected.r, 0.02f);
    EXPECT_NEAR(pixel.g, c.expected.g, 0.02f);
    EXPECT_NEAR(pixel.b, c.expected.b, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Renderers, FillPhase,
    ::testing::Values(FillCase{"sprite without flash", Kind::Sprite, 0, {1, 0, 0, 1}},
                      FillCase{"sprite half flash", Kind::Sprite, 0.5f, {1, 0.5f, 0.5f, 1}},
                      FillCase{"sprite full flash", Kind::Sprite, 1, {1, 1, 1, 1}},
                      FillCase{"sprite above one is white", Kind::Sprite, 3, {1, 1, 1, 1}},
                      FillCase{"skeleton half flash", Kind::Skeleton, 0.5f, {1, 0.5f, 0.5f, 1}},
                      FillCase{"skeleton full flash", Kind::Skeleton, 1, {1, 1, 1, 1}},
                      FillCase{"separated part full flash", Kind::SeparatedPart, 1, {1, 1, 1, 1}}),
    thornvale::test::CaseName{});

// The renderer keeps its own copy: what the caller does with its block afterwards shows only once
// it is set again, and other renderers of the same picture are untouched.
class ShaderValueBlocks : public WorldTest {};

TEST_F(ShaderValueBlocks, RendererKeepsACopyOfTheBlock) {
    auto* a = GetWorld().CreateGameObject("a")->AddComponent<SpriteRenderer>();
    auto* b = GetWorld().CreateGameObject("b")->AddComponent<SpriteRenderer>();
    ShaderValueBlock block;
    // A value that was never set gives the fallback passed in.
    EXPECT_FLOAT_EQ(block.GetFloat(ShaderValueBlock::kFillPhase, 7), 7);
    block.SetFloat(ShaderValueBlock::kFillPhase, 0.75f);
    a->SetPropertyBlock(block);
    block.SetFloat(ShaderValueBlock::kFillPhase, 0.25f);
    EXPECT_FLOAT_EQ(a->FillPhase(), 0.75f);
    // No block was set on b, so it has no fill.
    EXPECT_FLOAT_EQ(b->FillPhase(), 0);
    // Starts empty, so the value found in it can only come from a.
    ShaderValueBlock read;
    a->GetPropertyBlock(read);
    EXPECT_TRUE(read.HasFloat(ShaderValueBlock::kFillPhase));
    EXPECT_FLOAT_EQ(read.GetFloat(ShaderValueBlock::kFillPhase), 0.75f);
}

}  // namespace
