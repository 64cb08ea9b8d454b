#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/RenderService.h"
#include "platform/render/SdlRenderBackend.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/TextEngine.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::TempDir;

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// 40 white stripes, each 1.25% of the width: lost in a coarse raster, sharp in one of the drawn size.
std::string Stripes() {
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">)";
    for (int i = 0; i < 40; ++i)
        svg += "<rect x=\"" + std::to_string(i * 12.8) +
               "\" y=\"0\" width=\"6.4\" height=\"512\" fill=\"#ffffff\"/>";
    return svg + "</svg>\n";
}

// A resources folder with an icon map: good rows, broken rows and rows whose icon is missing.
class SpriteIcons : public ::testing::Test {
protected:
    SpriteIcons() {
        Write(resources.Path() / "Icons" / "stripes.svg", Stripes());
        Write(resources.Path() / "Icons" / "broken.svg", "this is no picture");
        Write(resources.Path() / "Icons" / "icon-map.tsv",
              "# sprite\ticon\n"
              "Icon/NguyenLieu/coin\tstripes\n"
              "Icon/Menu/shop\tstripes\r\n"
              "no tab here\n"
              "Icon/Escape\t../../secret\n"
              "Icon/Missing\tnot-extracted\n"
              "Icon/Broken\tbroken\n");
        WorldOptions o;
        o.resourcesFolder = resources.Str();
        o.dataFolder = (resources.Path() / "data").string();
        world = std::make_unique<World>(o);
    }
    SpriteLibrary& sprites() { return world->Service<SpriteLibrary>(); }

    TempDir resources;
    LogCapture logs;
    std::unique_ptr<World> world;
};

TEST_F(SpriteIcons, TheMapGivesSpritesTheirIconsAndEveryOtherSpriteKeepsItsPlaceholder) {
    struct Case {
        const char* sprite;
        const char* file;  // empty: the placeholder
    };
    for (auto c : {Case{"Icon/NguyenLieu/coin", "stripes.svg"}, Case{"Icon/Menu/shop", "stripes.svg"},
                   Case{"no tab here", ""}, Case{"Icon/Escape", ""}, Case{"Icon/Missing", ""},
                   Case{"Icon/NguyenLieu/ruby", ""}}) {
        const SpriteInfo& info = sprites().Get(c.sprite);
        if (*c.file) {
            EXPECT_EQ(std::filesystem::path(info.vectorFile), resources.Path() / "Icons" / c.file)
                << c.sprite;
            EXPECT_TRUE(info.label.empty()) << c.sprite;
        } else {
            EXPECT_TRUE(info.vectorFile.empty()) << c.sprite;
            EXPECT_EQ(info.label, SpriteLibrary::Placeholder(c.sprite).label) << c.sprite;
        }
    }
    EXPECT_TRUE(logs.ContainsSubstring("icon-map.tsv line 4 is not a sprite name, a tab and an icon name"));
    EXPECT_TRUE(logs.ContainsSubstring("icon-map.tsv line 5 is not"));  // a path out of the folder is refused
    EXPECT_TRUE(logs.ContainsSubstring("1 icons named in icon-map.tsv are missing"));
}

// The icon is rasterised at the size it is drawn and tinted by the drawing colour; an icon file that
// does not parse draws the placeholder.
TEST_F(SpriteIcons, IconsAreDrawnSharpAtTheirSizeInTheirTint) {
    auto& render = world->Service<RenderService>();
    render.SetScreenSize({480, 480});
    render.SetBackend(SdlRenderBackend::CreateOffscreen(480, 480, world->Service<TextEngine>(), sprites(),
                                                        resources.Str()));
    ASSERT_NE(render.Backend(), nullptr);
    auto draw = [&](const std::string& sprite) {
        int id = render.AddDrawSource(DrawOrder::Overlay, [&](DrawContext& ctx) {
            Vec2 c[4] = {{40, 40}, {440, 40}, {440, 440}, {40, 440}};
            ctx.list.Quad(c, {1, 0, 0, 1}, sprite);
        });
        render.DrawNow();
        render.RemoveDrawSource(id);
    };
    draw("Icon/NguyenLieu/coin");
    int red = 0, other = 0;
    for (int x = 40; x < 440; ++x) {
        Color p = render.Backend()->ReadPixel(x, 240);
        if (p.r > 0.9f && p.g < 0.1f && p.b < 0.1f) ++red;
        if (p.g > 0.2f || p.b > 0.2f) ++other;
    }
    // 40 stripes of 5 pixels each: most of their pixels fully red; a 64-pixel raster blurs them all.
    EXPECT_GT(red, 120);
    EXPECT_EQ(other, 0);  // the tint coloured the white picture; nothing else shows

    draw("Icon/Broken");
    EXPECT_TRUE(logs.ContainsSubstring("cannot be read; its sprite keeps its placeholder"));
    Color centre = render.Backend()->ReadPixel(240, 240);
    EXPECT_GT(centre.r, 0.2f);  // the placeholder's shape, tinted red
}

}  // namespace
