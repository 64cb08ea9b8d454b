// What a landing hit shows (numbers, the fighter's bar, the flash, the shake on a crit) and the
// monster's flinch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "battle/feedback/TakeDamagEffectHit.h"
#include "battle/feedback/TakeDamageEffect.h"
#include "battle/feedback/TextDamageTemplates.h"
#include "battle/live/DamageExtension.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/pool/ObjectPoolSystemManager.h"
#include "foundation/ui/widgets/WorldCanvas.h"
#include "platform/ai/BehaviourTree.h"
#include "platform/animation/AnimatorController.h"
#include "platform/camera/CameraController2D.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiBuilder.h"
#include "tests/battle/BattleTest.h"
#include "tests/support/TestNames.h"

namespace {

using thornvale::test::PrintTo;

using platform::GameObject;
using platform::Vec3;
using thornvale::test::BattleTest;
using thornvale::test::FighterSpec;
using thornvale::test::TestFighter;

// A behaviour that runs for ever and counts its ticks.
struct Patrol : platform::ActionNode {
    int ticks = 0;
    platform::NodeStatus OnExecute() override {
        ++ticks;
        // Never finishing means the tree does not end by itself, so IsRunning() turning false in a
        // test shows that something stopped it.
        return platform::NodeStatus::Running;
    }
};

// One blow as a test describes it; Strike() turns it into a DamageInfo. Kinds left at 0 show no
// number.
struct Hit {
    float physic = 0;
    float magic = 0;
    float trueDamage = 0;
    bool crit = false;
};

// Builds the scene a hit needs: number templates, a world canvas, a camera that can shake and an
// attacker. MakeMonster() then wires a target's feedback to its damage event and Strike() sends a
// hit through the real damage path, so tests look at what the listeners did.
class HitFeedback : public BattleTest {
protected:
    HitFeedback() {
        TextDamageTemplates::Register(GetWorld());
        // At a scale of 0.01 the 1000 by 1000 canvas covers 10 by 10 world units.
        GameObject* canvas = platform::ui::AddWorldCanvas(GetWorld(), "World Canvas", {1000, 1000}, 0.01f);
        canvas->AddComponent<WorldCanvas>();
        camera_ = GetWorld().CreateGameObject("Main Camera")->AddComponent<platform::CameraController2D>();
        // The attacker stands at x = -3. A monster at the origin that has not been turned faces
        // right, so this attacker is behind it, and the flinch tests rely on that.
        attacker_ = MakeFighter(
            {"attacker", LiveObjectType::Character, {{"p_dmg", 10}}, {-3, 0}, BattleLayers::Character});
    }

    // A monster with the feedback nodes wired as its template wires them.
    TestFighter MakeMonster(Vec3 at = {0, 0, 0}, bool withFlinch = false) {
        TestFighter f = MakeFighter({"monster", LiveObjectType::Monster, {{"hp", 100}}, {at.x, at.y}});
        GameObject& root = *f.root;
        auto* look = root.AddComponent<platform::SpriteRenderer>();
        f.components->renderer = look;
        effect_ = root.AddComponent<TakeDamageEffect>();
        // The members for the monster's parts are overwritten by each call, so after two monsters
        // are made they refer to the second one.
        effect_->m_imageHpFill = TextDamageTemplates::AddFighterHpBar(root, 1.2f);
        GameObject* point = GetWorld().CreateGameObject("Text Point", &root);
        // The point is a child of the monster at 1.5 above its origin, so it moves with the
        // monster; the pool test measures the numbers' distance from there.
        point->GetTransform().SetLocalPosition({0, 1.5f, 0});
        effect_->m_pointShowTextDamage = &point->GetTransform();
        f.machine->AddAlwaysOnNode(*effect_);
        // The listener captures a local copy of the pointer. Capturing this and reading effect_
        // would send the first monster's hits to the second monster's effect as soon as another
        // monster is made.
        TakeDamageEffect* effect = effect_;
        f.damageable->m_OnTakeDamage.AddPersistentListener(
            [effect](const DamageResult& r) { effect->OnTakeDamage(r); });
        if (withFlinch) {
            auto* body = root.AddComponent<platform::Rigidbody2D>();
            // Without gravity the body's velocity comes from the push alone, so the tests can
            // expect a vertical speed of 0.
            body->SetGravityScale(0);
            f.components->body = body;
            auto controller = std::make_shared<platform::AnimatorController>();
            controller->AddState("Idle", 1, true);
            // The clip is 0.6 s long and the flinch enters it at its half, which leaves 0.3 s to
            // play. The resume test is timed around that remainder, so a new length here needs new
            // waits there.
            controller->AddState("Hit", 0.6f, false);
            auto* animator = root.AddComponent<platform::Animator>();
            animator->SetController(controller);
            f.components->animator = animator;
            patrol_ = root.AddComponent<Patrol>();
            tree_ = root.AddComponent<platform::BehaviourTree>();
            tree_->SetRoot(platform::bt::Action(*patrol_));
            flinch_ = root.AddComponent<TakeDamagEffectHit>();
            f.machine->AddAlwaysOnNode(*flinch_);
            TakeDamagEffectHit* flinch = flinch_;
            f.damageable->m_OnTakeDamage.AddPersistentListener(
                [flinch](const DamageResult& r) { flinch->OnTakeDamage(r); });
        }
        // One frame passes before the monster is handed over, so the tree is already running when
        // a test strikes.
        GetWorld().RunFrames(1);
        return f;
    }

    // Without a sender given, the blow comes from the fixture's attacker. The sender must carry
    // LiveAttributes, as the damage is generated from them.
    void Strike(TestFighter& target, const Hit& hit, GameObject* from = nullptr) {
        GameObject* sender = from ? from : attacker_.root;
        DamageInfo info = DamageExtension::GenerateDamageInfo(sender, sender->GetComponent<LiveAttributes>(),
                                                              hit.physic, hit.magic);
        // GenerateDamageInfo() is given only the physical and magic amounts, so true damage is put
        // in afterwards.
        info.trueDamage = hit.trueDamage;
        info.definitelyCrit = hit.crit;
        // Exactly one of the two flags is set, so a crit is decided by the test case and not by
        // the attacker's chance.
        info.notCrit = !hit.crit;
        // A failed ASSERT leaves only this helper; the test that called it carries on with its own
        // checks.
        ASSERT_TRUE(DamageExtension::DealDamage(info, *target.root));
    }

    // The numbers out of their pools: the template's name (its pool) and the text.
    std::vector<std::pair<std::string, std::string>> Shown() {
        std::vector<std::pair<std::string, std::string>> out;
        for (TextDamageMotion* m : GetWorld().FindObjectsOfType<TextDamageMotion>())
            out.emplace_back(m->GetGameObject().Name(), m->m_text->text);
        // The order in which the world finds objects is not part of what is tested. Sorting by
        // name and then text gives a fixed order, and the expected lists must be written in it.
        std::sort(out.begin(), out.end());
        return out;
    }

    platform::CameraController2D* camera_;
    TestFighter attacker_;
    // These four describe the monster made last; the three after effect_ stay null until a monster
    // is made with withFlinch.
    TakeDamageEffect* effect_ = nullptr;
    TakeDamagEffectHit* flinch_ = nullptr;
    platform::BehaviourTree* tree_ = nullptr;
    Patrol* patrol_ = nullptr;
};

struct NumbersCase {
    const char* name;
    Hit hit;
    std::vector<std::pair<std::string, std::string>> shown;  // sorted by pool
    bool shakes;
};

class HitNumbers : public HitFeedback, public ::testing::WithParamInterface<NumbersCase> {};

// Amounts are rounded up, never to the nearest: 12.2 shows as 13 and 2.5 as 3. Comparing the whole
// list also proves that a kind with no damage adds no number.
TEST_P(HitNumbers, ShowOneRoundedUpNumberPerKindOfDamageAndShakeOnACrit) {
    const NumbersCase& c = GetParam();
    TestFighter monster = MakeMonster();
    Strike(monster, c.hit);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(camera_->Shaker().IsShaking(), c.shakes);
}

// A crit changes the pool of physical and magic numbers only: in the last case the true damage of
// 1 still comes from "text true damage".
INSTANTIATE_TEST_SUITE_P(
    Hits, HitNumbers,
    ::testing::Values(
        NumbersCase{"physical only", {12.2f, 0, 0, false}, {{"text physic damage", "13"}}, false},
        NumbersCase{"crit physical", {12.2f, 0, 0, true}, {{"text crit physic damage", "13"}}, true},
        NumbersCase{"magic and true",
                    {0, 4, 2.5f, false},
                    {{"text magic damage", "4"}, {"text true damage", "3"}},
                    false},
        NumbersCase{
            "crit of both kinds",
            {7, 9, 1, true},
            {{"text crit magic damage", "9"}, {"text crit physic damage", "7"}, {"text true damage", "1"}},
            true}),
    thornvale::test::CaseName{});

// Numbers appear around the point above the fighter, under the world canvas, and go back to their
// shared pools after two seconds, to be shown again by the next hit.
TEST_F(HitFeedback, NumbersComeFromSharedPoolsAroundThePointAndGoBack) {
    TestFighter first = MakeMonster({0, 0, 0});
    TestFighter second = MakeMonster({5, 0, 0});
    Strike(first, {10, 0, 0, false});
    Strike(second, {10, 0, 0, false});
    // The storage is looked up by the template's name and comes back as a general type; the cast
    // to the typed pool gives access to its counts.
    auto pool = std::dynamic_pointer_cast<ObjectPoolSystem::PoolStorage<platform::Blackboard>>(
        ObjectPoolSystem::ObjectPoolSystemManager::Instance().GetStorage<platform::Blackboard>(
            "text physic damage"));
    ASSERT_TRUE(pool);
    // Two monsters, one pool: each has its own effect, yet both numbers are counted here.
    EXPECT_EQ(pool->UsingCount(), 2);
    for (TextDamageMotion* number : GetWorld().FindObjectsOfType<TextDamageMotion>()) {
        EXPECT_EQ(number->GetTransform().Parent(), WorldCanvas::Instance()->CanvasTransform());
        // As large as the canvas draws its own units: 100 to the world unit.
        EXPECT_NEAR(number->GetTransform().LossyScale().x, 0.01f, 1e-6f);
        Vec3 at = number->GetTransform().Position();
        // A number does not tell which monster it belongs to, so the nearer of the two points
        // counts. The points are 5 apart and the spread is at most 0.6, so the two cannot be
        // confused.
        const float nearFirst = Vec3::Distance(at, {0, 1.5f, 0});
        const float nearSecond = Vec3::Distance(at, {5, 1.5f, 0});
        EXPECT_LE(std::min(nearFirst, nearSecond), 0.6f + 1e-4f);
    }
    // Looking at 1.9 s and again at 2.1 s brackets the two seconds a number stays out.
    GetWorld().RunFor(1.9);
    EXPECT_EQ(pool->UsingCount(), 2);
    GetWorld().RunFor(0.2);
    EXPECT_EQ(pool->UsingCount(), 0);
    EXPECT_TRUE(Shown().empty());
    Strike(first, {3, 0, 0, false});
    EXPECT_EQ(pool->UsingCount(), 1);
    // Two copies exist from the first hits. With one in use and one idle the total is still two,
    // so the third hit created nothing new.
    EXPECT_EQ(pool->NotUsingCount(), 1);  // a copy handed out again
}

TEST_F(HitFeedback, TheFighterFlashesFromFullAndFadesInFourTenthsOfASecond) {
    TestFighter monster = MakeMonster();
    platform::Renderer* look = monster.components->renderer.Get();
    EXPECT_EQ(look->FillPhase(), 0);
    Strike(monster, {5, 0, 0, false});
    EXPECT_FLOAT_EQ(look->FillPhase(), 1);
    GetWorld().RunFor(0.2);
    // Halfway through the fade only a wide band is checked, which proves that the fade is under
    // way without fixing the shape of its curve.
    EXPECT_GT(look->FillPhase(), 0.05f);
    EXPECT_LT(look->FillPhase(), 0.95f);
    // A new hit starts the flash again from full.
    Strike(monster, {5, 0, 0, false});
    EXPECT_FLOAT_EQ(look->FillPhase(), 1);
    // Counted from the second hit: 0.45 s is just past the fade of 0.4 s, so the phase must be
    // exactly 0 and the flash over.
    GetWorld().RunFor(0.45);
    EXPECT_EQ(look->FillPhase(), 0);
    EXPECT_FALSE(effect_->IsFlashing());
}

TEST_F(HitFeedback, TheBarShowsTheHitPointsLeftAndFollowsTheHerosPosts) {
    TestFighter monster = MakeMonster();
    platform::Image* bar = effect_->m_imageHpFill.Get();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);
    Strike(monster, {25, 0, 0, false});
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.75f);
    // A heal outside any hit (the hero's life steal) posts the hit points: the bar reads them again.
    monster.attributes->remainingHP = 90;
    EventDispatcher::Instance().PostEvent(EventID::Battle::OnCharacterHpChanged, 100.0f, 90.0f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f);
    // With 0 hit points in total the share would be 0 divided by 0, so this pins the result to a
    // plain 0.
    monster.attributes->ImportFrom({{"hp", 0}}, true);
    EventDispatcher::Instance().PostEvent(EventID::Battle::OnCharacterHpChanged, 0.0f, 0.0f);
    EXPECT_EQ(bar->FillAmount(), 0);  // a total of 0 is an empty bar
}

// ---------------------------------------------------------------- flinch

class Flinch : public HitFeedback {};

TEST_F(Flinch, AHitFromTheFrontStopsTheTreePlaysHitPushesAwayAndResumes) {
    TestFighter monster = MakeMonster({0, 0, 0}, true);
    // The monster faces right, toward a sender on its right.
    GameObject* front = GetWorld().CreateGameObject("front");
    front->GetTransform().SetPosition({2, 0, 0});
    // Strike() reads the sender's attributes, so even a bare object standing in for an attacker
    // needs this component.
    front->AddComponent<LiveAttributes>();
    ASSERT_TRUE(tree_->IsRunning());
    Strike(monster, {5, 0, 0, false}, front);
    EXPECT_FALSE(tree_->IsRunning());
    platform::AnimatorStateInfo state = monster.components->animator->GetCurrentAnimatorStateInfo(0);
    // The tree stops within the hit itself, but the animator is read after a frame, when it has
    // had time to enter the Hit state.
    GetWorld().RunFrames(1);
    state = monster.components->animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("Hit"));
    EXPECT_NEAR(state.normalizedTime, 0.5f, 0.05f);
    // An impulse of 5 on a body of mass 1, away from the sender.
    EXPECT_NEAR(monster.components->body->Velocity().x, -5, 1e-3f);
    EXPECT_NEAR(monster.components->body->Velocity().y, 0, 1e-3f);
    // The count is taken after the stop. It must stay the same during the flinch and grow after
    // it, which shows that the behaviour itself is paused and resumed and not just the tree's
    // flag.
    const int ticks = patrol_->ticks;
    GetWorld().RunFor(0.2);
    EXPECT_FALSE(tree_->IsRunning());
    EXPECT_EQ(patrol_->ticks, ticks);
    // With the single frame above, a little over 0.3 s has now passed since the hit, which is the
    // rest of the 0.6 s clip entered at its half.
    GetWorld().RunFor(0.1);
    EXPECT_TRUE(tree_->IsRunning());
    EXPECT_GT(patrol_->ticks, ticks);
    // The pause before the next possible flinch lies between 2 and 3 s. Tests that need a second
    // hit inside it must strike sooner than 2 s after the first.
    EXPECT_GE(flinch_->InvulnerableRepulseTime(), 2);
    EXPECT_LE(flinch_->InvulnerableRepulseTime(), 3);
}

// Numbers and flash hang on one listener and the flinch on another, so the facing test can hold
// back the flinch while the rest still shows.
TEST_F(Flinch, AHitFromBehindShowsTheNumbersAndTheFlashButNoFlinch) {
    TestFighter monster = MakeMonster({0, 0, 0}, true);
    Strike(monster, {5, 0, 0, false});  // the attacker stands on the left, behind the monster
    EXPECT_TRUE(tree_->IsRunning());
    EXPECT_EQ(monster.components->body->Velocity().x, 0);
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_FLOAT_EQ(monster.components->renderer->FillPhase(), 1);
}

TEST_F(Flinch, ASecondHitWithinThePauseGetsNoFlinch) {
    TestFighter monster = MakeMonster({0, 0, 0}, true);
    // Half a turn about the vertical axis makes the monster's right point to -x, where the
    // attacker stands, so the hit counts as coming from the front.
    monster.root->GetTransform().SetEulerAngles({0, 180, 0});  // facing the attacker on the left
    Strike(monster, {5, 0, 0, false});
    // One second is long enough for the tree to resume after about 0.3 s and short enough to stay
    // within the pause of at least 2 s.
    GetWorld().RunFor(1);
    ASSERT_TRUE(tree_->IsRunning());
    // The first push is cleared, so any speed found after the second hit could only come from a
    // second push.
    monster.components->body->SetVelocity({0, 0});
    Strike(monster, {5, 0, 0, false});
    EXPECT_TRUE(tree_->IsRunning());
    EXPECT_EQ(monster.components->body->Velocity().x, 0);
    // The first number is 1 s old and stays for 2 s, so it is still out beside the new one.
    EXPECT_EQ(Shown().size(), 2u);  // numbers for both hits
}

TEST_F(Flinch, AKillingHitStopsTheTreeForGood) {
    TestFighter monster = MakeMonster({0, 0, 0}, true);
    monster.root->GetTransform().SetEulerAngles({0, 180, 0});
    // 500 damage against 100 hit points kills in one hit. No resume may be left pending, and the
    // second that follows is well past the 0.3 s after which a flinch would have restarted the
    // tree.
    Strike(monster, {500, 0, 0, false});
    EXPECT_FALSE(tree_->IsRunning());
    EXPECT_FALSE(flinch_->IsWaitingToResume());
    GetWorld().RunFor(1);
    EXPECT_FALSE(tree_->IsRunning());
}

// The pending resume holds the monster weakly; a hit without a sender or without a push does what
// it can.
TEST_F(Flinch, SendersGoneOrOnTheSpotAndMonstersGoneDoNoHarm) {
    TestFighter monster = MakeMonster({0, 0, 0}, true);
    // A sender standing exactly on the monster: it flinches without a push.
    GameObject* onTop = GetWorld().CreateGameObject("on top");
    onTop->AddComponent<LiveAttributes>();
    Strike(monster, {5, 0, 0, false}, onTop);
    EXPECT_FALSE(tree_->IsRunning());
    // Two equal positions give no direction to push in, so the velocity must stay exactly zero
    // rather than become an invalid number.
    EXPECT_EQ(monster.components->body->Velocity(), platform::Vec2{});
    // The monster goes while its resume is pending.
    GetWorld().Destroy(*monster.root);
    // The wait goes past the 0.3 s of the flinch, so the resume falls due when its monster is
    // already destroyed.
    GetWorld().RunFor(0.5);

    TestFighter other = MakeMonster({0, 0, 0}, true);
    DamageResult fromNobody;
    fromNobody.receiver = other.root;
    fromNobody.receiverAttr = other.attributes;
    fromNobody.physicDamage = 3;
    // The listener is called directly because Strike() puts the attacker in when no sender is
    // given. By now flinch_ and tree_ belong to the second monster. With no sender there is no
    // front to be hit from, so the tree keeps running.
    flinch_->OnTakeDamage(fromNobody);
    EXPECT_TRUE(tree_->IsRunning());
}

}  // namespace
