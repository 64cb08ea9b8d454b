// The interface widgets: star rows, grey effects, countdowns, press tints and sounds, the marker kept
// on screen, both parallaxes and the interface singletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ui/widgets/ButtonHandleEffect.h"
#include "foundation/ui/widgets/DisplayStar.h"
#include "foundation/ui/widgets/DisplayStarUseChild.h"
#include "foundation/ui/widgets/FollowLimitInScreen.h"
#include "foundation/ui/widgets/GUICameraSingleton.h"
#include "foundation/ui/widgets/GreyEffect.h"
#include "foundation/ui/widgets/GreyEffectSprite.h"
#include "foundation/ui/widgets/ParallaxWithAcceleration.h"
#include "foundation/ui/widgets/ParallaxWithScrollView.h"
#include "foundation/ui/widgets/SetGUICameraForCanvas.h"
#include "foundation/ui/widgets/SoundEffectUI.h"
#include "foundation/ui/widgets/TextTimeRemaining.h"
#include "foundation/ui/widgets/WorldCanvas.h"
#include "platform/audio/SoundManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// Fixture for the widget tests. The log capture is a member, so every test starts with its own
// capture and its error counts take in nothing from the tests before it.
class Widgets : public WorldTest {
protected:
    LogCapture logs;
};

// A row of `images` star images over the pictures "s0" (empty) .. "s<pictures-1>".
UI::DisplayStarUseChild* StarRow(World& world, int images, int pictures) {
    // The index in m_spriteLevels is the level a picture stands for, so "s0" has to be pushed
    // first. The images are listed in the order they are created, which is the order in which
    // stars fill the row.
    GameObject* row = world.CreateGameObject("Stars");
    auto* d = row->AddComponent<UI::DisplayStarUseChild>();
    for (int i = 0; i < pictures; ++i) d->m_spriteLevels.push_back("s" + std::to_string(i));
    for (int i = 0; i < images; ++i)
        d->m_listStarImage.push_back(world.CreateGameObject("Star", row)->AddComponent<Image>());
    return d;
}

// Turns a row into one string so that a case can compare all images at once: the picture's name
// for an active image, "-" for a hidden one, each followed by a space. The trailing space is
// therefore part of the expected strings.
std::string Shown(const UI::DisplayStarUseChild& d) {
    std::string out;
    for (auto& image : d.m_listStarImage)
        out += image->GetGameObject().ActiveSelf() ? image->sprite + " " : "- ";
    return out;
}

TEST_F(Widgets, StarsOfAFixedRowMoveToTheNextPictureEveryRowLength) {
    struct Case {
        int stars;
        bool previous;
        std::string shown;
    };
    // With three images, each level takes three stars. Four stars are one full level and one over,
    // so the first image shows s2 and the others stay at s1; without the previous level those
    // others are hidden. Seven stars are two full levels and one over: s3 s2 s2. Three levels
    // above the empty picture hold nine stars at the most, and a negative count shows the empty
    // row.
    for (const Case& c : {Case{0, true, "s0 s0 s0 "}, Case{3, true, "s1 s1 s1 "}, Case{4, true, "s2 s1 s1 "},
                          Case{7, true, "s3 s2 s2 "}, Case{4, false, "s2 - - "}, Case{-2, true, "s0 s0 s0 "},
                          // Beyond the pictures: the top level full, with an error in the log.
                          Case{40, true, "s3 s3 s3 "}}) {
        auto* d = StarRow(GetWorld(), 3, 4);
        d->m_displayPreviousLevel = c.previous;
        d->SetStar(c.stars);
        EXPECT_EQ(Shown(*d), c.shown) << c.stars;
        // The count is kept as it was given, even where the display is limited: -2 and 40 read
        // back unchanged.
        EXPECT_EQ(d->NumberStarCurrent(), c.stars);
    }
    // Just the 40 logs an error. The negative count is drawn as an empty row without one.
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
}

TEST_F(Widgets, ABuiltStarRowBeyondItsTemplatesShowsTheLastLevelFullAndLogsOnce) {
    // Each template tags its root with its own path, so a built star can be recognised later by
    // its tag. The path is captured by value because the builder runs after the loop variable is
    // gone.
    for (const char* path : {"Star/empty", "Star/1", "Star/2"})
        GetWorld().GetResources().Register(path, [path](GameObject& root) { root.SetTag(path); });
    GameObject* row = GetWorld().CreateGameObject("Row");
    auto* d = row->AddComponent<UI::DisplayStar>();
    d->m_starEmptyTemplate = "Star/empty";
    d->m_starLevelTemplates = {"Star/1", "Star/2"};
    // Reads the row from left to right. Children already marked for destruction are skipped, as
    // stars of the previous build must not be counted with the new ones.
    auto tags = [&] {
        std::vector<std::string> out;
        for (auto& child : row->Children())
            if (!child->DestroyRequested()) out.push_back(child->Tag());
        return out;
    };
    d->SetStar(3);
    GetWorld().RunFrames(1);
    EXPECT_EQ(tags(), (std::vector<std::string>{"Star/1", "Star/1", "Star/1", "Star/empty", "Star/empty"}));
    // The row has five places, so seven stars fill level 1 and put two on level 2: two "Star/2"
    // followed by three "Star/1". Two templates cover up to ten stars, hence no error yet.
    d->SetStar(7);
    GetWorld().RunFrames(1);
    EXPECT_EQ(tags(), (std::vector<std::string>{"Star/2", "Star/2", "Star/1", "Star/1", "Star/1"}));
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    // Twelve stars would need a third level, which has no template. The row stays at five stars of
    // the last level and the error names the highest level, 2.
    d->SetStar(12);
    GetWorld().RunFrames(1);
    EXPECT_EQ(tags(), std::vector<std::string>(5, "Star/2"));
    EXPECT_EQ(logs.Count(LogLevel::Error), 1);
    EXPECT_TRUE(logs.ContainsSubstring("level lớn hơn 2"));
    EXPECT_EQ(d->NumberStarCurrent(), 12);
}

TEST_F(Widgets, GreyLocksTheButtonAndGivesTheLabelsTheirOwnColoursBack) {
    auto* button = ui::AddButton(ui::AddCanvas(GetWorld(), "Canvas"), "Claim", ui::Place::Fill(), "Claim");
    auto* label = button->GetGameObject().Find("Text")->GetComponent<Label>();
    // The label gets a colour of its own before the effect is used, so that the later check can
    // tell a restored colour from a default one.
    label->color = {0.9f, 0.7f, 0.2f, 1};
    auto* grey = button->GetGameObject().AddComponent<UI::GreyEffect>();
    grey->m_button = button;
    grey->m_listImage.push_back(button->GetImage());
    grey->m_listText.push_back(label);
    // SetIsGrey stores the state and shows it in one call: the button is locked, the image goes to
    // a grey amount of 1 and the label takes the grey text colour.
    grey->SetIsGrey(true);
    EXPECT_TRUE(grey->IsGrey());
    EXPECT_FALSE(button->Interactable());
    EXPECT_FLOAT_EQ(button->GetImage()->greyAmount, 1);
    EXPECT_EQ(label->color, grey->m_colorTextGrey);
    grey->SetIsGrey(false);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FLOAT_EQ(button->GetImage()->greyAmount, 0);
    EXPECT_EQ(label->color, (Color{0.9f, 0.7f, 0.2f, 1}));
    // Without the lock option the button stays interactable.
    grey->m_deactiveButtonWhenGrey = false;
    grey->SetGrey(true);
    EXPECT_TRUE(button->Interactable());
    EXPECT_FALSE(grey->IsGrey());  // SetGrey only shows

    auto* sprite = GetWorld().CreateGameObject("Chest")->AddComponent<SpriteRenderer>();
    auto* greySprite = sprite->GetGameObject().AddComponent<UI::GreyEffectSprite>();
    greySprite->m_listSprite.push_back(sprite);
    // The flag is set before the first frame, in which the component starts. The sprite turns grey
    // with no call to SetIsGrey or SetGrey.
    greySprite->m_updateOnStart = true;
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(sprite->greyAmount, 1);
}

// Builds a timer at a chosen moment and counts its two events separately, so a test can see that
// the delayed one comes later than the first.
class Countdown : public Widgets {
protected:
    UI::TextTimeRemaining* timer = nullptr;
    Label* label = nullptr;
    int up = 0, delayed = 0;
    // The clock is set first because the target is worked out from the current time. The
    // construction bracket holds back waking until the type and the listeners are in place;
    // otherwise the timer would start with its default type. The label is not handed over: the
    // timer writes to the one on its own object.
    void Make(UI::TextTimeRemaining::Type type, DateTime now) {
        GetWorld().GetClock().Set(now);
        GetWorld().BeginConstruction();
        GameObject* go = GetWorld().CreateGameObject("Time Left");
        label = go->AddComponent<Label>();
        timer = go->AddComponent<UI::TextTimeRemaining>();
        timer->m_type = type;
        timer->m_OnTimeUp.AddListener([this] { ++up; });
        timer->m_OnTimeUpDelay.AddListener([this] { ++delayed; });
        GetWorld().EndConstruction();
    }
};

TEST_F(Countdown, TheWeekCountsToTheNextMonday) {
    using Type = UI::TextTimeRemaining::Type;
    struct Case {
        DateTime now;
        std::string shown;
    };
    // On a Monday the target is the following Monday, not the one in progress: from 10:00 that
    // leaves 6 days and 14 hours. On Wednesday at 12:30:15, 11:29:45 remain until midnight and
    // four whole days follow.
    for (const Case& c : {Case{DateTime::FromParts(2024, 6, 3, 10), "6d 14:00:00"},  // a Monday
                          Case{DateTime::FromParts(2024, 6, 9, 23), "0d 01:00:00"},  // a Sunday
                          Case{DateTime::FromParts(2024, 6, 5, 12, 30, 15), "4d 11:29:45"}}) {
        Restart();
        Make(Type::Week, c.now);
        EXPECT_EQ(label->text, c.shown);
        EXPECT_EQ(timer->Target().DayOfWeekValue(), DayOfWeek::Monday);
    }
    // The day type has no day part, so a full day reads as 24 hours and does not wrap to zero.
    EXPECT_EQ(UI::TextTimeRemaining::FormatSpan(Type::Day, TimeSpan::FromHours(24)), "24:00:00");
}

TEST_F(Countdown, AtZeroItFiresOnceAndCountsOnToTheTargetOnePeriodLater) {
    Make(UI::TextTimeRemaining::Type::Day, DateTime::FromParts(2024, 6, 9, 23, 59, 57));
    EXPECT_EQ(label->text, "00:00:03");
    const DateTime midnight = DateTime::FromParts(2024, 6, 10);
    EXPECT_EQ(timer->Target(), midnight);
    GetWorld().RunFor(2.9);  // ticks at 3, 2 and 1 second left
    EXPECT_EQ(up, 0);
    EXPECT_EQ(label->text, "00:00:01");
    // This passes 3.0 seconds in total, so the tick at zero runs. It fires the event, leaves
    // "00:00:00" on the label and already moves the target to the next midnight.
    GetWorld().RunFor(0.2);
    EXPECT_EQ(up, 1);
    EXPECT_EQ(label->text, "00:00:00");
    EXPECT_EQ(timer->Target(), midnight.AddDays(1));
    // One second after midnight the delayed event has run, and the label counts towards the new
    // target: 24 hours less one second.
    GetWorld().RunFor(1);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(label->text, "23:59:59");
    GetWorld().RunFor(5);
    EXPECT_EQ(up, 1);
    // A clock that jumps past several midnights fires once and aims at the next one ahead.
    GetWorld().GetClock().Set(GetWorld().GetClock().Now().AddDays(3));
    // Slightly more than a second, so that at least one tick sees the changed clock. The target is
    // then ahead of the clock by less than one day, although several periods were skipped.
    GetWorld().RunFor(1.1);
    EXPECT_EQ(up, 2);
    EXPECT_GT(timer->Target(), GetWorld().GetClock().Now());
    EXPECT_LT(timer->Target() - GetWorld().GetClock().Now(), TimeSpan::FromDays(1));
    // Game time drives the ticks: a pause holds the label.
    Time::SetTimeScale(0);
    const std::string held = label->text;
    GetWorld().RunFor(3);
    EXPECT_EQ(label->text, held);
}

TEST_F(Widgets, PressTintsAndPressSoundsFollowThePointer) {
    // Woken after its list was filled: the image's own colour is the normal one.
    GetWorld().BeginConstruction();
    GameObject* other = GetWorld().CreateGameObject("Buy");
    auto* image2 = other->AddComponent<Image>();
    image2->color = {0.2f, 0.4f, 0.6f, 1};
    auto* tint2 = other->AddComponent<UI::ButtonHandleEffect>();
    // The second value is the pressed colour. The white in third place is replaced by the image's
    // own colour on waking, which is why releasing brings back the blue and not white.
    tint2->m_listImage.push_back({image2, {0.5f, 0.5f, 0.5f, 1}, Color::White()});
    GetWorld().EndConstruction();
    PointerEventData data;
    tint2->OnPointerDown(data);
    EXPECT_EQ(image2->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    tint2->OnPointerUp(data);
    EXPECT_EQ(image2->color, (Color{0.2f, 0.4f, 0.6f, 1}));

    // Both events name the same sound and differ in their first member alone, so the counts below
    // show that this flag decides whether a sound plays.
    auto* sound = other->AddComponent<UI::SoundEffectUI>();
    sound->m_onPointerDown = {false, {"click", "click", AudioGroup::UI}};
    sound->m_onClick = {true, {"click", "click", AudioGroup::UI}};
    auto& sounds = GetWorld().Service<SoundManager>();
    sound->OnPointerDown(data);
    EXPECT_EQ(sounds.PlayingCount(), 0);
    sound->OnPointerClick(data);
    EXPECT_EQ(sounds.PlayingCount(), 1);
}

TEST_F(Widgets, AMarkerStaysHalfItsSizeInsideTheCameraView) {
    GameObject* cam = GetWorld().CreateGameObject("Main Camera");
    // The follower is never given a camera, so it has to find this one itself.
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    GameObject* target = GetWorld().CreateGameObject("Spider");
    target->GetTransform().SetPosition({-100, 1, 0});
    GameObject* marker = GetWorld().CreateGameObject("Marker");
    auto* bound = marker->UseTransform<RectTransform>();
    // Half of this size is the margin kept to the edges of the view: 1 across and 0.5 up and down.
    bound->SetSizeDelta({2, 1});
    auto* follow = marker->AddComponent<UI::FollowLimitInScreen>();
    follow->m_bodyBound = bound;
    follow->StartFollow(target);
    GetWorld().RunFor(0.1);
    Rect view = camera->ViewRect();
    // The target is far out to the left, so x stops where the marker's left edge meets the view's.
    // Each axis is limited by itself: y is inside the view and follows the target exactly.
    EXPECT_NEAR(marker->GetTransform().Position().x, view.x + 1, 1e-3);
    EXPECT_NEAR(marker->GetTransform().Position().y, 1, 1e-3);
    target->GetTransform().SetPosition({2, 100, 0});
    GetWorld().RunFor(0.1);
    EXPECT_NEAR(marker->GetTransform().Position().x, 2, 1e-3);
    EXPECT_NEAR(marker->GetTransform().Position().y, view.y + view.height - 0.5f, 1e-3);
    // After the stop the marker keeps its last place; following on would have taken it to x = 0.
    follow->StopFollow();
    target->GetTransform().SetPosition({0, 0, 0});
    GetWorld().RunFor(0.1);
    EXPECT_NEAR(marker->GetTransform().Position().x, 2, 1e-3);
}

TEST_F(Widgets, ANarrowBackgroundIsWidenedAndPansWithTheScrollView) {
    GetWorld().BeginConstruction();
    GameObject* canvas = ui::AddCanvas(GetWorld(), "Canvas");
    auto* view = ui::AddScrollView(canvas, "Levels", ui::Place::At(ui::Anchor::Center, {0, 0}, {1000, 600}),
                                   {3000, 600}, false, true);
    auto* area = ui::AddRect(canvas, "Parallax", ui::Place::At(ui::Anchor::Center, {0, 0}, {1000, 600}));
    auto* background =
        ui::AddRect(area, "Background", ui::Place::At(ui::Anchor::TopLeft, {0, 0}, {500, 250}));
    // The references are filled in before construction ends, since the background is resized on
    // waking and needs the size of the view by then.
    auto* parallax = area->GetGameObject().AddComponent<ParallaxWithScrollView>();
    parallax->m_scrollView = view;
    parallax->m_objectParallax = background;
    GetWorld().EndConstruction();
    // Wider than the view by 200 at the same aspect ratio (2:1).
    EXPECT_FLOAT_EQ(background->Size().x, 1200);
    EXPECT_FLOAT_EQ(background->Size().y, 600);
    GetWorld().RunFrames(1);
    // Scrolled fully to the right, the background has moved left by its surplus width, 200, so its
    // right edge meets the right edge of the area. UpdatePosition is called directly, so the
    // result does not depend on another frame.
    view->SetHorizontalNormalizedPosition(1);
    parallax->UpdatePosition();
    EXPECT_NEAR(background->AnchoredPosition().x, 1000 - 1200, 0.01f);
}

TEST_F(Widgets, TiltMovesFartherLayersMoreAgainstTheTilt) {
    auto& input = GetWorld().Service<Input>();
    GetWorld().BeginConstruction();
    GameObject* root = GetWorld().CreateGameObject("Menu Background");
    auto* parallax = root->AddComponent<ParallaxWithAcceleration>();
    GameObject* near = GetWorld().CreateGameObject("Near");
    GameObject* far = GetWorld().CreateGameObject("Far");
    parallax->m_listTarget = {{50, &near->GetTransform()}, {400, &far->GetTransform()}};
    GetWorld().EndConstruction();
    // The distances are rescaled when the component starts, so a frame has to pass before they are
    // read. The largest, 400, becomes 100, and the same factor of 1/4 turns 50 into 12.5.
    GetWorld().RunFrames(1);
    EXPECT_FLOAT_EQ(parallax->m_listTarget[1].distance, 100);  // scaled into the maximum distance
    EXPECT_FLOAT_EQ(parallax->m_listTarget[0].distance, 12.5f);
    input.SetAcceleration({0.2f, 0, 0});  // tilted by the full offset to the right
    GetWorld().RunFor(3);
    // Both head for their goals (-200 and -25) by a damping that starts at rest every frame.
    const float farX = far->GetTransform().Position().x, nearX = near->GetTransform().Position().x;
    // After three seconds the far layer is past half of its way but not yet at its goal. The minus
    // sign comes from moving against the tilt.
    EXPECT_LT(farX, -100);
    EXPECT_GT(farX, -200);
    // The layers keep the ratio of their distances, 100 to 12.5, while still moving and not just
    // at the end.
    EXPECT_NEAR(farX / nearX, 8, 0.01f);
    GetWorld().RunFor(20);
    EXPECT_NEAR(far->GetTransform().Position().x, -200, 0.5f);
    EXPECT_NEAR(near->GetTransform().Position().x, -25, 0.5f);
    EXPECT_EQ(far->GetTransform().Position().y, 0);
}

TEST_F(Widgets, TheInterfaceCameraIsOneForTheRunAndTheWorldCanvasOnePerScene) {
    GameObject* a = GetWorld().CreateGameObject("GUI Camera");
    auto* camera = a->AddComponent<Camera>();
    auto* first = a->AddComponent<GUICameraSingleton>();
    GameObject* b = GetWorld().CreateGameObject("GUI Camera 2");
    b->AddComponent<Camera>();
    b->AddComponent<GUICameraSingleton>();
    // A Ref turns false once its object is destroyed, whereas the plain pointer would be left
    // dangling.
    Ref<GameObject> second = b;
    // The duplicate is reported as soon as the component is added, but its object goes away during
    // the next frame.
    EXPECT_TRUE(logs.Contains("Chỉ có một GUICamera được tồn tại ---> Xóa"));
    GetWorld().RunFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(GUICameraSingleton::Instance(), first);
    EXPECT_EQ(first->GUICamera(), camera);
    auto* setter = ui::AddCanvas(GetWorld(), "Currency Bar")->AddComponent<UI::SetGUICameraForCanvas>();
    GetWorld().RunFrames(1);
    EXPECT_EQ(setter->CanvasCamera(), camera);

    // Each load builds two canvases. The first to wake becomes the instance and the second is
    // removed.
    GetWorld().Scenes().Register("Adventure", [](World& w, Scene&) {
        ui::AddWorldCanvas(w, "World Canvas", {10, 10})->AddComponent<WorldCanvas>();
        ui::AddWorldCanvas(w, "World Canvas 2", {10, 10})->AddComponent<WorldCanvas>();
    });
    // Loading twice shows that the instance is given up with its scene: the second load gets a
    // working canvas again, where a stale one would make the new canvas count as a duplicate.
    for (int load = 0; load < 2; ++load) {
        GetWorld().Scenes().LoadScene("Adventure");
        GetWorld().RunFor(0.2);
        ASSERT_NE(WorldCanvas::Instance(), nullptr);
        EXPECT_EQ(WorldCanvas::Instance()->GetGameObject().Name(), "World Canvas");
        EXPECT_NE(WorldCanvas::Instance()->CanvasTransform(), nullptr);
    }
    EXPECT_EQ(GetWorld().Find("World Canvas 2"), nullptr);
    EXPECT_EQ(GUICameraSingleton::Instance(), first);  // kept across the loads
}

}  // namespace
