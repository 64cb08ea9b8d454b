// The hero's HP fill and the red overlays of the battle screen, fed by the hero's hit-point posts.
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "battle/feedback/CharacterHpBar.h"
#include "battle/feedback/ScreenBloodForCharacter.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "platform/core/World.h"
#include "platform/ui/UiBuilder.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/TestNames.h"

namespace {

using thornvale::test::PrintTo;

using thornvale::test::BattleTest;

EventParam Param(std::any value) {
    EventParam param;
    static_cast<std::any&>(param) = std::move(value);
    return param;
}

void PostHp(std::any total, std::any remaining) {
    EventDispatcher::Instance().PostEvent(EventID::Battle::OnCharacterHpChanged, Param(std::move(total)),
                                          Param(std::move(remaining)));
}

struct BarCase {
    const char* name;
    std::any total;
    std::any remaining;
    float fill;
};

class HeroHpBar : public BattleTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HeroHpBar, ShowsTheShareOfHitPointsLeft) {
    const BarCase& c = GetParam();
    auto* canvas = platform::ui::AddCanvas(GetWorld(), "HUD");
    auto* fill = platform::ui::AddImage(canvas, "Fill", platform::ui::Place::Fill());
    fill->type = platform::Image::Type::Filled;
    auto* bar = canvas->AddComponent<CharacterHpBar>();
    bar->m_imageFill = fill;
    PostHp(c.total, c.remaining);
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(
    Posts, HeroHpBar,
    ::testing::Values(BarCase{"quarter", 100.0f, 25.0f, 0.25f}, BarCase{"full", 80.0f, 80.0f, 1},
                      BarCase{"whole numbers", 200, 50, 0.25f},
                      BarCase{"no hit points at all", 0.0f, 0.0f, 0},
                      BarCase{"not numbers change nothing", std::string("100"), 5.0f, 1}),
    thornvale::test::CaseName{});

class ScreenBlood : public BattleTest {
protected:
    ScreenBlood() {
        auto* canvas = platform::ui::AddCanvas(GetWorld(), "HUD");
        flash_ = platform::ui::AddImage(canvas, "Blood Flash", platform::ui::Place::Fill())
                     ->GetGameObject()
                     .AddComponent<platform::CanvasGroup>();
        flash_->alpha = 0;
        pulse_ = platform::ui::AddImage(canvas, "Blood Pulse", platform::ui::Place::Fill())
                     ->GetGameObject()
                     .AddComponent<platform::CanvasGroup>();
        pulse_->alpha = 0;
        pulse_->GetGameObject().SetActive(false);
        blood_ = canvas->AddComponent<ScreenBloodForCharacter>();
        blood_->m_nhayDoMatMau = flash_;
        blood_->m_nhayDoGanHetMau = pulse_;
        // A straight rise: the pulse's alpha is its time within the half period, ping-ponged.
        blood_->m_easeNhapNhayLienTuc = platform::AnimationCurve::Linear(0, 0, 1, 1);
        GetWorld().RunFrames(1);
    }
    // Posts and reports whether the red flash started.
    bool Flashes(float total, float remaining) {
        PostHp(total, remaining);
        bool flashing = blood_->IsFlashing();
        GetWorld().RunFor(1.2);
        return flashing;
    }

    platform::CanvasGroup* flash_;
    platform::CanvasGroup* pulse_;
    ScreenBloodForCharacter* blood_;
};

TEST_F(ScreenBlood, FlashesOnLossesOnlyAfterTheFirstPostRecorded) {
    EXPECT_FALSE(Flashes(100, 90));  // the first post only records
    EXPECT_TRUE(Flashes(100, 80));
    EXPECT_FALSE(Flashes(100, 85));  // a heal
    EXPECT_FALSE(Flashes(100, 100));
    // The flash rises in 0.1 s and fades over 1 s.
    PostHp(100.0f, 60.0f);
    GetWorld().RunFor(0.1);
    EXPECT_NEAR(flash_->alpha, 1, 0.1f);
    GetWorld().RunFor(0.5);
    EXPECT_NEAR(flash_->alpha, 0.5f, 0.1f);
    GetWorld().RunFor(0.6);
    EXPECT_EQ(flash_->alpha, 0);
}

TEST_F(ScreenBlood, PulsesAtOrBelowAFifthUntilAPostAboveThatIsNotFull) {
    PostHp(100.0f, 50.0f);
    PostHp(100.0f, 20.0f);
    EXPECT_TRUE(blood_->IsPulsing());
    EXPECT_FALSE(blood_->IsFlashing());  // no flash while the pulse runs
    EXPECT_TRUE(pulse_->GetGameObject().ActiveSelf());
    EXPECT_FALSE(flash_->GetGameObject().ActiveSelf());
    // The alpha follows the curve over the half period of 1 s, back and forth.
    GetWorld().RunFor(0.5);
    EXPECT_NEAR(pulse_->alpha, 0.5f, 0.05f);
    GetWorld().RunFor(1.0);
    EXPECT_NEAR(pulse_->alpha, 0.5f, 0.05f);
    GetWorld().RunFor(0.25);
    EXPECT_NEAR(pulse_->alpha, 0.25f, 0.05f);
    // A heal to exactly full keeps it; the next post above a fifth ends it, and that loss flashes.
    PostHp(100.0f, 100.0f);
    EXPECT_TRUE(blood_->IsPulsing());
    PostHp(100.0f, 60.0f);
    EXPECT_FALSE(blood_->IsPulsing());
    EXPECT_FALSE(pulse_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(flash_->GetGameObject().ActiveSelf());
    EXPECT_TRUE(blood_->IsFlashing());
}

}  // namespace
