/*
 * Checks the pictures the skin paints in code and the builders that make widgets from them. A
 * plain test paints pixel buffers without a world and samples single pixels, while the fixture's
 * tests work on a world with a canvas and a log capture. Install must run before a test reads a
 * picture's pixels or borders from the sprite library, and running it again must keep the buffers
 * already there. The builder test compares sprite names, tints and corner positions, and makes no
 * Install call itself. Unknown qualities and currencies are tried too, with a fallback or a log
 * message expected.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "foundation/ui/groupbutton/ElementButton.h"
#include "foundation/ui/skin/Skin.h"
#include "foundation/ui/skin/SkinPainter.h"
#include "foundation/ui/widgets/DisplayStarUseChild.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "tests/platform/ui/UiTestWorld.h"

using namespace platform;

namespace {

class Skin : public thornvale::test::UiTest {
protected:
    // Runs in the member initialiser, which is sound because the base class is fully constructed
    // by then. The builders hang their widgets under this object.
    GameObject* canvas = Canvas();
    SpriteLibrary& sprites() { return GetWorld().Service<SpriteLibrary>(); }
    LogCapture logs;
};

// Colour of one pixel of painted pixels (x right, y down).
Color At(const SpritePixels& p, int x, int y) {
    // Rows are stored one after another with four bytes a pixel: in a 100 wide picture, (50, 30)
    // starts at (30 * 100 + 50) * 4 = 12200. The row is widened to size_t before multiplying.
    // Nothing checks the range, so x and y must lie inside the picture.
    const uint8_t* c = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    return Color::FromBytes(c[0], c[1], c[2], c[3]);
}

TEST(SkinPainter, ShapesFillTheirInsideAndLeaveTheirOutsideClear) {
    skin::paint::BoxStyle box;
    box.radius = 20;
    // Top and bottom share one blue, so the fill is the same at any height, and the red border can
    // be told from it by channel alone.
    box.top = {0, 0, 1, 1};
    box.bottom = {0, 0, 1, 1};
    box.border = 4;
    box.borderColor = {1, 0, 0, 1};
    SpritePixels rounded = skin::paint::RoundedBox(100, 60, box);
    ASSERT_EQ(rounded.rgba.size(), 100u * 60 * 4);
    // With radius 20 the corner arc is centred on (20, 20). Pixel (0, 0) is about 28 away from
    // that, well outside the arc, so it has to be clear.
    EXPECT_LT(At(rounded, 0, 0).a, 0.05f);  // the rounded-off corner
    EXPECT_GT(At(rounded, 50, 30).b, 0.95f);
    EXPECT_GT(At(rounded, 50, 1).r, 0.95f);  // the border along the top edge
    EXPECT_GT(At(rounded, 50, 1).a, 0.95f);

    SpritePixels star = skin::paint::Star(64, {1, 1, 0, 1}, {0, 0, 0, 1}, 2);
    EXPECT_GT(At(star, 32, 34).a, 0.95f);  // the middle
    EXPECT_LT(At(star, 1, 1).a, 0.05f);    // a corner of the square
    EXPECT_LT(At(star, 32, 62).a, 0.05f);  // between the two lower points
    // In a disc 40 across, pixel (2, 2) is about 25 from the centre and the radius is 20, so it
    // falls outside just like the corner of the box.
    SpritePixels disc = skin::paint::Disc(40, box);
    EXPECT_LT(At(disc, 2, 2).a, 0.05f);
    EXPECT_GT(At(disc, 20, 20).a, 0.95f);
}

TEST_F(Skin, TheFiveQualitiesHaveTheirRanksColoursAndFrames) {
    // The position in this array is the expected rank, which is what the loop relies on when it
    // compares ids in both directions.
    const char* ids[] = {"pho_thong", "thanh_dong", "bach_ngan", "su_thi", "huyen_thoai"};
    std::set<std::string> frames;
    std::set<std::string> colours;
    // Needed before the loop, which demands painted pixels for each frame.
    skin::Install(GetWorld());
    for (int rank = 0; rank < skin::kQualityCount; ++rank) {
        EXPECT_EQ(skin::QualityId(rank), ids[rank]);
        EXPECT_EQ(skin::QualityRank(ids[rank]), rank);
        Color c = skin::QualityColor(ids[rank]);
        // The colour can be asked for by id or by rank, and both ways must agree.
        EXPECT_EQ(c, skin::QualityColor(rank));
        // The colour is stored as text because a std::set needs an ordering, which text has. A set
        // size of 5 at the end means no two qualities share a colour.
        std::ostringstream text;
        text << c;
        colours.insert(text.str());
        const std::string frame = skin::QualityFrameSprite(ids[rank]);
        EXPECT_EQ(skin::QualityFrameSprites()[rank], frame);
        frames.insert(frame);
        const SpriteInfo& info = sprites().Get(frame);
        ASSERT_NE(info.pixels, nullptr) << frame;  // painted, not a placeholder
        EXPECT_GT(info.border[0], 0);              // drawn sliced: the rim keeps its width
    }
    EXPECT_EQ(frames.size(), 5u);
    EXPECT_EQ(colours.size(), 5u);
    // What is no quality: no rank, a grey and the common frame.
    for (const char* other : {"", "PHO_THONG", "legendary"}) {
        // Ids are matched exactly, so even "PHO_THONG" in capitals has no rank. The frame still
        // falls back to a usable one, so a caller need not check the id first.
        EXPECT_EQ(skin::QualityRank(other), -1) << other;
        EXPECT_EQ(skin::QualityFrameSprite(other), skin::QualityFrameSprite("pho_thong")) << other;
    }
    // Ranks run from 0 to 4; one step past either end gives an empty id instead of reading outside
    // the table.
    EXPECT_EQ(skin::QualityId(5), "");
    EXPECT_EQ(skin::QualityId(-1), "");
}

TEST_F(Skin, EveryPictureIsPaintedOnceAndFitsItsSlices) {
    skin::Install(GetWorld());
    std::vector<std::string> names = {
        skin::sprites::kPanel,    skin::sprites::kInset,       skin::sprites::kTitleBar,
        skin::sprites::kButton,   skin::sprites::kClose,       skin::sprites::kTab,
        skin::sprites::kRedDot,   skin::sprites::kBarTrack,    skin::sprites::kBarFill,
        skin::sprites::kBackdrop, skin::sprites::kSliderHandle};
    for (auto& s : skin::StarSprites()) names.push_back(s);
    for (auto& name : names) {
        const SpriteInfo& info = sprites().Get(name);
        ASSERT_NE(info.pixels, nullptr) << name;
        EXPECT_EQ(info.pixels->width, info.width) << name;
        EXPECT_EQ(info.pixels->height, info.height) << name;
        // Entries 0 and 2 are taken from the width, 1 and 3 from the height. The comparison is
        // strict, so at least one column and one row remain in the middle to stretch when the
        // picture is drawn sliced.
        EXPECT_LT(info.border[0] + info.border[2], info.width) << name;
        EXPECT_LT(info.border[1] + info.border[3], info.height) << name;
    }
    // Remembers the address of the pixel buffer. If the second Install replaced the picture with a
    // newly painted one, the library would hand out another buffer and the comparison would fail.
    const auto* painted = sprites().Get(skin::sprites::kPanel).pixels.get();
    skin::Install(GetWorld());
    EXPECT_EQ(sprites().Get(skin::sprites::kPanel).pixels.get(), painted);
}

TEST_F(Skin, BuildersMakeTheirWidgetsInTheSkinsLook) {
    Image* panel = skin::Panel(canvas, "Panel", ui::Place::At(ui::Anchor::Center, {0, 0}, {1000, 600}));
    EXPECT_EQ(panel->sprite, skin::sprites::kPanel);
    EXPECT_EQ(panel->type, Image::Type::Sliced);
    Label* title = skin::TitleBar(panel, "Settings");
    EXPECT_EQ(title->text, "Settings");

    struct Case {
        skin::ButtonStyle style;
        Color colour;
    };
    for (auto c : {Case{skin::ButtonStyle::Primary, skin::colors::kPrimary},
                   Case{skin::ButtonStyle::Secondary, skin::colors::kSecondary},
                   Case{skin::ButtonStyle::Danger, skin::colors::kDanger},
                   Case{skin::ButtonStyle::Gold, skin::colors::kGold}}) {
        // All four styles share one button sprite and differ in the image's tint, so a new style
        // needs a colour and not a new picture.
        Button* b = skin::Button(panel, "Button", ui::Place::At(ui::Anchor::Bottom, {0, 50}, {300, 96}), "Go",
                                 c.style);
        EXPECT_EQ(b->GetImage()->color, c.colour);
        EXPECT_EQ(b->GetImage()->sprite, skin::sprites::kButton);
        EXPECT_EQ(b->GetGameObject().Find("Text")->GetComponent<Label>()->text, "Go");
        // Only the red channel is compared, so a changed highlight must stay brighter in red to
        // pass.
        EXPECT_GT(b->colors.highlightedColor.r, b->colors.normalColor.r);  // hover and focus show
    }
    // The close button overlaps the panel's top-right corner.
    Button* close = skin::CloseButton(panel);
    // The corners read below depend on the layout, so it has to be brought up to date after the
    // button was added.
    Ui().UpdateLayout();
    Vec3 corners[4], panelCorners[4];
    dynamic_cast<RectTransform&>(close->GetTransform()).GetWorldCorners(corners);
    panel->GetRectTransform().GetWorldCorners(panelCorners);
    // Corners 0 and 2 are diagonally opposite, so their average is the middle of the button. It is
    // expected 28 in from the panel's right edge and 28 below its top, give or take 1.
    Vec2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    EXPECT_NEAR(centre.x, panelCorners[2].x - 28, 1);
    EXPECT_NEAR(centre.y, panelCorners[2].y - 28, 1);

    auto* tab = skin::Tab(panel, "Tab", ui::Place::At(ui::Anchor::Top, {0, -60}, {280, 80}), "Items");
    EXPECT_NE(tab->colors.highlightedColor, tab->colors.normalColor);  // selected and idle differ

    Image* frame =
        skin::QualityFrame(panel, "Cell", ui::Place::At(ui::Anchor::Left, {0, 0}, {160, 160}), "su_thi");
    EXPECT_EQ(frame->sprite, skin::QualityFrameSprite("su_thi"));
    // Changes the existing frame in place; the same Image is checked before and after.
    skin::SetQuality(*frame, "huyen_thoai");
    EXPECT_EQ(frame->sprite, skin::QualityFrameSprite("huyen_thoai"));

    auto* stars = skin::StarRow(frame, "Stars", ui::Place::At(ui::Anchor::Bottom, {0, 8}, {150, 34}));
    ASSERT_EQ(stars->m_listStarImage.size(), 5u);
    // Seven stars on five images: the first five fill each image at level 1, and the remaining 7 -
    // 5 = 2 raise images 0 and 1 to level 2. StarSprites is indexed by level, hence [2] for the
    // first image and [1] for the last.
    stars->SetStar(7);  // two of level 2, three of level 1
    EXPECT_EQ(stars->m_listStarImage[0]->sprite, skin::StarSprites()[2]);
    EXPECT_EQ(stars->m_listStarImage[4]->sprite, skin::StarSprites()[1]);

    for (const char* currency : {"coin", "ruby", "energy"}) {
        Image* icon =
            skin::CurrencyIcon(panel, currency, ui::Place::At(ui::Anchor::Left, {0, 0}, {64, 64}), currency);
        EXPECT_EQ(icon->sprite, std::string("Icon/NguyenLieu/") + currency);
        EXPECT_EQ(icon->color, skin::CurrencyColor(currency));
        // An icon is only decoration, so it must let pointer events through to what lies behind
        // it.
        EXPECT_FALSE(icon->raycastTarget);
    }
    // An unknown id is reported in the log and does not stop the builder, so the test carries on
    // with the same panel.
    skin::CurrencyIcon(panel, "Gems", ui::Place::At(ui::Anchor::Left, {0, 0}, {64, 64}), "gems");
    EXPECT_TRUE(logs.ContainsSubstring("The skin has no currency \"gems\""));

    Image* dot = skin::RedDot(frame);
    EXPECT_EQ(dot->sprite, skin::sprites::kRedDot);
    EXPECT_FALSE(dot->raycastTarget);  // it never swallows the click meant for its button

    ProgressBar* bar = skin::ProgressBar(panel, "Bar", ui::Place::At(ui::Anchor::Bottom, {0, 200}, {600, 36}),
                                         0.5f, skin::colors::kGold);
    EXPECT_EQ(bar->fill->sprite, skin::sprites::kBarFill);
    EXPECT_EQ(bar->fill->color, skin::colors::kGold);
    Slider* slider =
        skin::Slider(panel, "Volume", ui::Place::At(ui::Anchor::Bottom, {0, 300}, {400, 48}), 0.25f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(slider->GetGameObject().Find("Handle Slide Area/Handle")->GetComponent<Image>()->sprite,
              skin::sprites::kSliderHandle);
}

}  // namespace
