/*
 * Checks how a blink drives its animator's speed over time, and how clip events find their
 * listeners. The blink tests copy a registered template, run the world and read the copy's
 * animator, whose speed is one over the blink time: 0.2 s times the curve's value. The event tests
 * first call a catcher directly, then let a playing clip reach one through its game object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/behaviours/AnimationEventCatcher.h"
#include "foundation/behaviours/BlinkSprite.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

class Blink : public WorldTest {
protected:
    Animator* animator = nullptr;
    GameObject* go = nullptr;
    // A copy of a template whose builder set the editor values, as the game makes them.
    void Make(AnimationCurve curve, float duration = 2) {
        // The curve and the duration are captured by value, so the registered builder does not
        // depend on Make's parameters, which end with the call.
        GetWorld().GetResources().Register("Item/coin", [curve, duration](GameObject& root) {
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("Idle", 1.0f, true);
            controller->AddState("Blink", 1.0f, true);
            auto* a = root.AddComponent<Animator>();
            a->SetController(controller);
            auto* blink = root.AddComponent<BlinkSprite>();
            blink->m_animator = a;
            blink->m_duration = duration;
            blink->m_blinkDurationCurve = curve;
        });
        go = GetWorld().Instantiate(*GetWorld().GetResources().Load("Item/coin"));
        // This is the copy's animator; the one set in the builder belongs to the template.
        animator = go->GetComponent<Animator>();
    }
};

TEST_F(Blink, BlinksFasterAlongTheCurveAndRestsAtTheEnd) {
    Make(AnimationCurve::Linear(0, 1, 1, 0.25f));
    GetWorld().RunFrames(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);  // the first frame stays frozen
    EXPECT_NEAR(animator->Speed(), 5, 0.1);  // then a one-second state plays in 0.2 s
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Blink"));
    float fastest = 0;
    // The limit of 3 s ends the loop even if the speed does not drop to zero at the duration of 2
    // s.
    while (animator->Speed() > 0 && Time::Time() < 3) {
        fastest = std::max(fastest, animator->Speed());
        GetWorld().RunFrames(1);
    }
    EXPECT_NEAR(fastest, 20, 0.5);  // four times as fast at the end: in 0.05 s
    EXPECT_NEAR(Time::Time(), 2, 0.05);
    EXPECT_EQ(animator->Speed(), 0);
    // A normalized time of 1 means the blink stops on the state's end rather than somewhere in the
    // middle.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1, 1e-4);
}

TEST_F(Blink, ACurveValueOfZeroIsClampedToASmallPositiveValue) {
    // A curve value of zero would make the blink time zero and the speed infinite; kMinCurveValue
    // takes its place in the division.
    Make(AnimationCurve::Constant(0, 1, 0));
    GetWorld().RunFrames(2);
    float speed = animator->Speed();
    EXPECT_TRUE(std::isfinite(speed));
    EXPECT_NEAR(speed, 1.0f / (0.2f * BlinkSprite::kMinCurveValue), 1e-2);
}

TEST_F(Blink, RestartsWhenTheObjectIsEnabledAgain) {
    Make(AnimationCurve::Constant(0, 1, 1), 0.5f);
    // One second is past the duration of 0.5 s, so the blink is at rest before the object is
    // switched off and on.
    GetWorld().RunFor(1.0);
    EXPECT_EQ(animator->Speed(), 0);
    go->SetActive(false);
    go->SetActive(true);
    GetWorld().RunFrames(2);
    // With the curve constantly at 1, the speed is again 1 / 0.2 = 5.
    EXPECT_NEAR(animator->Speed(), 5, 1e-3);
}

TEST(AnimationEventCatchers, RoutesByTextToTheFirstMatchingEntry) {
    AnimationEventCatcher catcher;
    std::vector<std::string> heard;
    catcher.listEvent.resize(3);
    catcher.listEvent[0].id = "hit";
    // Two entries share an id on purpose: the listener of the second must stay silent.
    catcher.listEvent[1].id = "hit";
    catcher.listEvent[2].id = "step";
    catcher.listEvent[0].m_event.AddListener(
        [&](const AnimationEvent& e) { heard.push_back("first " + e.stringParameter); });
    catcher.listEvent[1].m_event.AddListener([&](const AnimationEvent&) { heard.push_back("second"); });
    catcher.listEvent[2].m_event.AddListener(
        [&](const AnimationEvent& e) { heard.push_back(e.functionName); });

    catcher.OnAnimationEvent(AnimationEvent{"SendEvent", "hit"});
    catcher.OnAnimationEvent(AnimationEvent{"SendEvent", "Hit"});    // case matters
    catcher.OnAnimationEvent(AnimationEvent{"OnFootstep", "step"});  // another handler's event
    // A direct call is routed by its text as well. The listener records the function name, so an
    // "OnFootstep" in the list would show that the event before had got through.
    catcher.SendEvent(AnimationEvent{"SendEvent", "step"});
    EXPECT_EQ(heard, (std::vector<std::string>{"first hit", "SendEvent"}));
}

class AnimationEventsFromClips : public WorldTest {};

TEST_F(AnimationEventsFromClips, AClipEventReachesTheCatcher) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Attack", 0.5f, false).clip->AddEvent(0.5f, "SendEvent", "slash");
    auto* go = GetWorld().CreateGameObject("hero");
    go->AddComponent<Animator>()->SetController(controller);
    auto* catcher = go->AddComponent<AnimationEventCatcher>();
    int slashes = 0;
    catcher->listEvent.push_back({"slash", {}});
    catcher->listEvent.back().m_event.AddListener([&](const AnimationEvent&) { ++slashes; });
    // The run lasts twice the state's 0.5 s, yet the event counts once.
    GetWorld().RunFor(1.0);
    EXPECT_EQ(slashes, 1);
}

}  // namespace
