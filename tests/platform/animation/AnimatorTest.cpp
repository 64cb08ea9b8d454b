/*
 * Checks an Animator from the outside: the tests build controllers of named states, clips and
 * transitions in code, attach them to objects in a test world and move time on, either by calling
 * Update directly or by running world frames. Direct updates give exact steps, while world frames
 * also bring in the time scale. Results are read back from state info, from the transforms and
 * components that curves write to, and from a recorder placed on the animated object. Event times,
 * exit times and start offsets are fractions of a clip, so the expected numbers depend on each
 * state's length in seconds.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/Animatable.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using thornvale::test::WorldTest;

// Notes every animation event it receives.
struct Recorder : Component {
    std::vector<std::string> names;
    std::vector<AnimationEvent> events;
    void OnAnimationEvent(const AnimationEvent& e) override {
        names.push_back(e.functionName);
        events.push_back(e);
    }
};

// A widget-like component with an alpha an animation can drive.
struct Fader : Component, Animatable {
    // Starts at 1 so that a value written by a curve, such as 0.25, can be told from an untouched
    // one.
    float alpha = 1;
    bool SetAnimatedProperty(std::string_view property, float value) override {
        // Returning false tells the caller that this component does not own the property; only the
        // exact name "alpha" is taken.
        if (property != "alpha") return false;
        alpha = value;
        return true;
    }
};

class Animators : public WorldTest {
protected:
    // Leaves go and recorder pointing at the newest object, so a test that calls this again, or
    // after Restart, reads fresh results. The world owns the object; these are plain pointers into
    // it.
    Animator* Make(std::shared_ptr<AnimatorController> c, const char* name = "Fighter") {
        go = GetWorld().CreateGameObject(name);
        recorder = go->AddComponent<Recorder>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(std::move(c));
        return a;
    }
    // Idle (looping) and a one-shot Attack raised by a trigger, back to Idle at its end.
    std::shared_ptr<AnimatorController> Fighter() {
        // Idle is added first and is therefore the state the animator starts in; several tests
        // rely on this without calling Play.
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Attack");
        c->AddTrigger("Dead");
        c->AddBool("Hurt");
        c->AddState("Idle", 1.0f, true);
        // The event time is a fraction of the clip: 0.5 of a 0.5 s attack raises OnAttack after
        // 0.25 s.
        c->AddState("Attack", 0.5f, false).clip->AddEvent(0.5f, "OnAttack");
        c->AddState("Dead", 1.0f, false);
        c->AddState("Hit", 0.25f, false);
        c->AddTransition("Idle", "Attack").If("Attack");
        c->AddTransition("Attack", "Idle").ExitTime(1.0f);
        c->AddTransition("Hit", "Idle").ExitTime(1.0f);
        c->AddAnyStateTransition("Dead").If("Dead");
        // Hurt is a bool and is not used up like a trigger, so without ToSelf(false) Hit would be
        // entered again for as long as Hurt is true and never reach its exit time.
        c->AddAnyStateTransition("Hit").If("Hurt").ToSelf(false);
        return c;
    }
    static std::string Current(const Animator& a, int layer = 0) {
        // The name in the info is a pointer that may be null; an empty string then stands for no
        // state, and the comparison in a test fails cleanly instead of crashing.
        auto info = a.GetCurrentAnimatorStateInfo(layer);
        return info.name ? *info.name : "";
    }

    GameObject* go = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(Animators, SampledAtANormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    auto& open = c->AddState("Open", 0.5f, false);
    // An empty path drives the animator's own object and "Panel" its child of that name. Curves
    // run over 0 to 1 whatever the clip's length, so at 0.25 they give x 0.25, y 0.5 and alpha
    // 0.25.
    open.clip->AddCurve("", "localScale.x", AnimationCurve::Linear(0, 0, 1, 1))
        .AddCurve("", "localScale.y", AnimationCurve::Linear(0, 0, 1, 2))
        .AddCurve("Panel", "alpha", AnimationCurve::Linear(0, 0, 1, 1));
    GameObject* popup = GetWorld().CreateGameObject("Popup");
    auto* fader = GetWorld().CreateGameObject("Panel", popup)->AddComponent<Fader>();
    auto* a = popup->AddComponent<Animator>();
    a->SetController(c);
    a->SetSpeed(0);  // frozen, as a popup shows a pose while it waits

    a->Play("Open", 0, 0.25f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);  // not before the next update
    a->Update(0);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().x, 0.25f);
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
    a->Update(1);  // speed 0: the pose stays
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().x, 0.25f);

    a->SetSpeed(1);
    a->Play("Open", 0, 0.5f);
    a->Update(0.125f);  // the update that plays it shows the time asked for
    EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
    a->Update(0.125f);  // then a quarter of the clip further
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    EXPECT_FLOAT_EQ(fader->alpha, 0.75f);
}

// Normalised time counts clip lengths since the state began: 1.5 s in a 0.5 s clip gives 3. The
// pose is taken from the end of the curve instead, so y stays at 3.
TEST_F(Animators, StateInfoOfAOneShotKeepsGrowingPastOne) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Spawn", 0.5f, false)
        .clip->AddCurve("", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 3));
    Animator* a = Make(c);
    GetWorld().RunFor(1.5);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Spawn"));
    EXPECT_TRUE(info.IsName("Base Layer.Spawn"));
    // A name one letter short must not match, which shows that the whole name is compared and not
    // a prefix.
    EXPECT_FALSE(info.IsName("Base Layer.Spaw"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Spawn"));
    EXPECT_NEAR(info.normalizedTime, 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().y, 3);  // holds its end
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Spawn")));
    EXPECT_FALSE(a->HasState(0, "Open"));
}

TEST_F(Animators, ATriggerStaysSetUntilATransitionUsesIt) {
    Animator* a = Make(Fighter());
    GetWorld().RunFrames(1);
    a->Play("Dead");
    // A zero-length update applies the pending Play without moving time, so Dead is current before
    // the trigger is set. In Idle the trigger would be used at once.
    a->Update(0);
    a->SetTrigger("Attack");  // Dead has no transition that uses it
    GetWorld().RunFrames(30);
    EXPECT_EQ(Current(*a), "Dead");
    EXPECT_TRUE(a->GetTrigger("Attack"));

    a->Play("Idle");
    // One frame both applies the Play and evaluates Idle's transitions, so the trigger left over
    // from Dead leads straight on to Attack and is cleared by that.
    GetWorld().RunFrames(1);  // the latched trigger fires at once
    EXPECT_EQ(Current(*a), "Attack");
    EXPECT_FALSE(a->GetTrigger("Attack"));

    a->Play("Dead");
    a->Update(0);
    a->SetTrigger("Attack");
    // Clearing the trigger while Dead still holds it leaves nothing for Idle to use, so the same
    // route as above now ends in Idle.
    a->ResetTrigger("Attack");
    a->Play("Idle");
    GetWorld().RunFrames(2);
    EXPECT_EQ(Current(*a), "Idle");
}

TEST_F(Animators, EventsFireOncePerLoop) {
    struct Case {
        bool loop;
        float at;
        double seconds;
        int expected;
    } cases[] = {
        {true, 0.5f, 2.0, 4},   // 0.5 s clip: four loops
        {true, 0.0f, 2.0, 5},   // at the start of each loop, the first included, and the fifth begins at 2 s
        {false, 1.0f, 2.0, 1},  // a one-shot raises its end once, however long it stays
        {false, 0.0f, 2.0, 1},
    };
    for (const auto& cs : cases) {
        // Restart comes before Make, which then creates a new object and recorder, so the count of
        // each case begins at zero.
        Restart();
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Run", 0.5f, cs.loop).clip->AddEvent(cs.at, "StartMove", "left", 2, 0.5f);
        Make(c);
        // The small extra time keeps rounding in the summed frames from stopping just short of 2
        // s, where the fifth loop's start event is due.
        GetWorld().RunFor(cs.seconds + 1e-6);
        EXPECT_EQ(static_cast<int>(recorder->names.size()), cs.expected)
            << "loop " << cs.loop << " at " << cs.at;
        // Stops here if nothing was recorded, since the checks below index the first event.
        ASSERT_FALSE(recorder->events.empty());
        EXPECT_EQ(recorder->events[0].stringParameter, "left");
        EXPECT_EQ(recorder->events[0].intParameter, 2);
        EXPECT_FLOAT_EQ(recorder->events[0].floatParameter, 0.5f);
    }
}

TEST_F(Animators, ALongFrameStillRaisesEveryLoopsEventsInOrder) {
    auto c = std::make_shared<AnimatorController>();
    auto& run = c->AddState("Run", 0.1f, true);
    run.clip->AddEvent(0.2f, "Left").AddEvent(0.7f, "Right");
    Animator* a = Make(c);
    // In clip lengths the step runs from 0 to 2.5 and crosses 0.2, 0.7, 1.2, 1.7 and 2.2, which
    // gives the five names in this order.
    a->Update(0.25f);  // two and a half loops
    EXPECT_EQ(recorder->names, (std::vector<std::string>{"Left", "Right", "Left", "Right", "Left"}));
}

TEST_F(Animators, AnyStateTransitions) {
    Animator* a = Make(Fighter());
    a->SetTrigger("Attack");
    GetWorld().RunFrames(2);
    ASSERT_EQ(Current(*a), "Attack");
    // Attack has no transition of its own to Dead, so only the any-state transition can lead
    // there.
    a->SetTrigger("Dead");
    GetWorld().RunFrames(1);
    EXPECT_EQ(Current(*a), "Dead");
    EXPECT_FALSE(a->GetTrigger("Dead"));

    // A bool that stays true does not restart a state that may not enter itself.
    a->SetBool("Hurt", true);
    GetWorld().RunFrames(1);
    ASSERT_EQ(Current(*a), "Hit");
    // Six frames of 1/60 s are 0.1 s, or 0.4 of the 0.25 s clip: past the 0.35 checked below, yet
    // short of the exit time. Entering Hit again on each frame would hold the time near zero.
    GetWorld().RunFrames(6);
    EXPECT_EQ(Current(*a), "Hit");
    EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.35f);
}

TEST_F(Animators, ExitTimeAndABlendBetweenStates) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Close", 1.0f, false).clip->AddCurve("", "localScale.x", AnimationCurve::Constant(0, 1, 0));
    c->AddState("Open", 1.0f, true).clip->AddCurve("", "localScale.x", AnimationCurve::Constant(0, 1, 2));
    // Close lasts one second, so the blend begins at 0.5 s and takes another 0.5 s. The updates
    // below stop just before it, at its start, at its middle and at its end.
    c->AddTransition("Close", "Open").ExitTime(0.5f).Duration(0.5f);
    Animator* a = Make(c);
    a->Update(0.4f);
    EXPECT_FALSE(a->IsInTransition(0));
    a->Update(0.1f);  // reaches the exit time
    ASSERT_TRUE(a->IsInTransition(0));
    // While blending, the state being left still counts as the current one; the destination shows
    // up only as the next state until the blend is over.
    EXPECT_EQ(Current(*a), "Close");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Open"));
    a->Update(0.25f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 1);  // halfway between 0 and 2
    a->Update(0.25f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(*a), "Open");
    // With no transition running, the next state's info is blank, marked by a zero hash.
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalScale().x, 2);
}

TEST_F(Animators, CrossFadesAndPlayKeepingTheTime) {
    Animator* a = Make(Fighter());
    GetWorld().RunFor(0.5);
    // Without a start time, Play on the current state does not rewind it: 0.5 s already run plus
    // 0.25 s gives 0.75. Passing 0 explicitly, as further down, does restart it.
    a->Play("Idle");  // already playing: goes on where it is
    a->Update(0.25f);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-3);
    a->Play("Idle", 0, 0);
    a->Update(0);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

    // This duration is in seconds, so two steps of 0.1 s finish the fade. CrossFade below takes a
    // fraction of the current state's length instead.
    a->CrossFadeInFixedTime("Dead", 0.2f);
    a->Update(0.1f);
    EXPECT_TRUE(a->IsInTransition(0));
    a->Update(0.1f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(Current(*a), "Dead");

    a->CrossFade("Idle", 0.5f, 0, 0.25f);  // half of Dead's second
    a->Update(0.25f);
    EXPECT_TRUE(a->IsInTransition(0));
    // The destination starts at its offset of 0.25 and runs during the fade, so 0.25 s of Idle's
    // one second brings it to 0.5.
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    a->Update(0.25f);
    EXPECT_EQ(Current(*a), "Idle");
}

TEST_F(Animators, ScaledOrRealTime) {
    for (auto mode : {Animator::UpdateMode::Normal, Animator::UpdateMode::UnscaledTime}) {
        Restart();
        Animator* a = Make(Fighter());
        a->SetUpdateMode(mode);
        // Scaled time stands still from here while frames go on, so half a second leaves the
        // Normal animator at 0 and moves the UnscaledTime one to 0.5 of Idle's second.
        GetWorld().GetTime().SetTimeScale(0);
        GetWorld().RunFor(0.5);
        float expected = mode == Animator::UpdateMode::Normal ? 0.0f : 0.5f;
        EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, expected, 1e-3);
    }
}

TEST_F(Animators, EventsReachEveryComponentOfTheObjectOnly) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Attack", 0.5f, false).clip->AddEvent(0.5f, "OnAttack");
    Animator* a = Make(c);
    auto* second = go->AddComponent<Recorder>();
    second->SetEnabled(false);  // disabled handlers hear it too; they decide for themselves
    // Sits between two recorders, so the third one hears the event only if an exception from one
    // handler is caught and logged rather than ending the delivery.
    struct Failing : Component {
        void OnAnimationEvent(const AnimationEvent&) override { throw std::runtime_error("bad handler"); }
    };
    go->AddComponent<Failing>();
    auto* third = go->AddComponent<Recorder>();
    auto* child = GetWorld().CreateGameObject("Weapon", go)->AddComponent<Recorder>();
    // Has to exist before the update, because the handler's error is logged during it.
    LogCapture log;
    a->Update(0.5f);
    EXPECT_EQ(recorder->names, std::vector<std::string>{"OnAttack"});
    EXPECT_EQ(second->names.size(), 1u);
    EXPECT_EQ(third->names.size(), 1u);
    EXPECT_TRUE(child->names.empty());
    EXPECT_TRUE(log.ContainsSubstring("bad handler"));
}

TEST_F(Animators, AHandlerMayDestroyTheObject) {
    auto c = std::make_shared<AnimatorController>();
    // Gone is due at 0.05 s and After at 0.06 s, and the clip loops, so more events would follow
    // the one whose handler destroys the object. The animator must cope with losing its object in
    // the middle of delivery.
    c->AddState("Die", 0.1f, true).clip->AddEvent(0.5f, "Gone").AddEvent(0.6f, "After");
    Animator* a = Make(c);
    struct Destroyer : Component {
        void OnAnimationEvent(const AnimationEvent&) override { GetWorld().Destroy(GetGameObject()); }
    };
    go->AddComponent<Destroyer>();
    (void)a;
    GetWorld().RunFor(0.5);
    EXPECT_EQ(GetWorld().Find("Fighter"), nullptr);
}

TEST_F(Animators, EnablingAgainStartsOver) {
    // Without keepStateOnDisable, switching the object off and on resets both the state and the
    // parameters; with it, both survive.
    for (bool keep : {false, true}) {
        Restart();
        Animator* a = Make(Fighter());
        a->keepStateOnDisable = keep;
        a->SetBool("Hurt", true);
        GetWorld().RunFrames(2);
        ASSERT_EQ(Current(*a), "Hit");
        go->SetActive(false);
        go->SetActive(true);
        // Checked before another frame runs, because a Hurt that is still true would lead from
        // Idle into Hit again.
        EXPECT_EQ(Current(*a), keep ? "Hit" : "Idle") << keep;
        EXPECT_EQ(a->GetBool("Hurt"), keep) << keep;
    }
}

TEST_F(Animators, UnknownNamesAreLoggedOnce) {
    Animator* a = Make(Fighter());
    LogCapture log;
    // Fifteen calls make only three different mistakes, and each is reported once. SetFloat on the
    // Attack trigger must not raise it either, or the frame below would leave Idle.
    for (int i = 0; i < 5; ++i) {
        a->SetTrigger("Jump");
        a->SetFloat("Attack", 1);  // a trigger, not a float
        a->Play("Fly");
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    GetWorld().RunFrames(1);
    EXPECT_EQ(Current(*a), "Idle");
}

TEST_F(Animators, ControllersWithMistakesAreRefused) {
    // Each builder adds one mistake to a controller that is otherwise valid. The lambdas capture
    // nothing, which lets them convert to plain function pointers.
    struct Case {
        const char* what;
        void (*build)(AnimatorController&);
    } cases[] = {
        {"destination", [](AnimatorController& c) { c.AddTransition("Idle", "Nowhere").If("Go"); }},
        {"parameter", [](AnimatorController& c) { c.AddTransition("Idle", "Run").If("Missing"); }},
        {"mode", [](AnimatorController& c) { c.AddTransition("Idle", "Run").Greater("Go", 1); }},
        {"condition", [](AnimatorController& c) { c.AddTransition("Idle", "Run"); }},
    };
    for (const auto& cs : cases) {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Go");
        c->AddState("Idle", 1, true);
        c->AddState("Run", 1, true);
        cs.build(*c);
        auto* a = GetWorld().CreateGameObject("A")->AddComponent<Animator>();
        // These mistakes surface only when the controller is attached, and a refused controller
        // leaves the animator without one. The last case fails because its transition has neither
        // a condition nor an exit time.
        EXPECT_THROW(a->SetController(c), std::invalid_argument) << cs.what;
        EXPECT_EQ(a->Controller(), nullptr);
    }
    // Here the builder itself throws: on a repeated state name, a zero length, an unknown source
    // state, and a parameter name already taken by another type.
    AnimatorController c;
    c.AddState("Idle", 1, true);
    EXPECT_THROW(c.AddState("Idle", 1, true), std::invalid_argument);
    EXPECT_THROW(c.AddState("Zero", 0, true), std::invalid_argument);
    EXPECT_THROW(c.AddTransition("Nope", "Idle"), std::invalid_argument);
    c.AddBool("Flag");
    EXPECT_THROW(c.AddFloat("Flag"), std::invalid_argument);
}

// The upper layer is mixed over the base by its weight: at 0.5 the result is halfway from 0 to 4,
// which is 2, and at 1 it replaces the base with 4.
TEST_F(Animators, SecondLayerBlendsByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Base", 1, true).clip->AddCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
    int upper = c->AddLayer("Upper", 0.5f);
    c->AddState("Wave", 1, true, upper)
        .clip->AddCurve("", "localPosition.x", AnimationCurve::Constant(0, 1, 4));
    Animator* a = Make(c);
    a->Update(0.1f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 2);
    a->SetLayerWeight(upper, 1);
    a->Update(0.1f);
    EXPECT_FLOAT_EQ(go->GetTransform().LocalPosition().x, 4);
    EXPECT_EQ(Current(*a, upper), "Wave");
}

}  // namespace
}  // namespace platform
