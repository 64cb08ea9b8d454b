// Every monster template shows what hits it: a number above its head, its own bar and a flash.
#include <gtest/gtest.h>

#include "battle/feedback/TakeDamageEffect.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/DamageExtension.h"
#include "enemies/templates/EnemyTemplates.h"
#include "platform/core/World.h"
#include "tests/enemies/EnemiesTest.h"

namespace {

using platform::GameObject;
using thornvale::test::EnemiesTest;

class MonsterFeedback : public EnemiesTest {
protected:
    // The templates must be registered before a test loads one by its path.
    MonsterFeedback() { EnemyTemplates::Register(GetWorld()); }
};

TEST_F(MonsterFeedback, AHitOnAZombieShowsItsNumberBarAndFlash) {
    GameObject* zombie =
        GetWorld().Instantiate(*GetWorld().GetResources().Load("Enemy/zombie"), nullptr, {0, 0, 0});
    auto* components = zombie->GetComponent<MonsterComponents>();
    // With 40 hit points, a hit of 10 leaves 30, which is the fill of 0.75 expected below.
    components->attributes->ImportFrom({{"hp", 40}}, true);
    GetWorld().RunFrames(1);
    auto* effect = zombie->GetComponent<TakeDamageEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->m_imageHpFill);

    GameObject* attacker = GetWorld().CreateGameObject("attacker");
    auto* stats = attacker->AddComponent<LiveAttributes>();
    // The attacker's attributes are left as created, and the 10 dealt arrives as the 10 shown.
    ASSERT_TRUE(DamageExtension::DealDamage(attacker, stats, 10, 0, *zombie));
    auto numbers = GetWorld().FindObjectsOfType<TextDamageMotion>();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->m_text->text, "10");
    EXPECT_GT(numbers[0]->GetTransform().Position().y, zombie->GetTransform().Position().y);
    EXPECT_FLOAT_EQ(effect->m_imageHpFill->FillAmount(), 0.75f);
    // No frame runs between the hit and these checks, so the number, the bar and the flash must
    // all be set within the damage call itself.
    EXPECT_FLOAT_EQ(components->renderer->FillPhase(), 1);
}

}  // namespace
