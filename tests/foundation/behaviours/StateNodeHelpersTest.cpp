/*
 * Checks the helpers that state nodes use to change state, run listeners, set triggers, play
 * sounds, wait and test a blackboard value. Most tests build a state machine whose first state
 * becomes the current one, request a transition and let frames run, since a request takes effect
 * at the end of a frame. The wait and the parameter check are called directly, without a machine
 * or a tree around them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/behaviours/AnimatorSetTriggerOnBegin.h"
#include "foundation/behaviours/EventStateNode.h"
#include "foundation/behaviours/ParameterCheckNull.h"
#include "foundation/behaviours/PlaySoundOnBegin.h"
#include "foundation/behaviours/StateNodeExtension.h"
#include "foundation/behaviours/WaitRandom.h"
#include "platform/ai/Blackboard.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

// These nodes have no behaviour of their own; they give the machine distinct states to move
// between.
struct Idle : StateNode {};
struct Running : StateNode {};
struct Dash : StateNode {};

class Transitions : public WorldTest {
protected:
    GameObject* hero = nullptr;
    StateMachine* machine = nullptr;
    Idle* idle = nullptr;
    Running* run = nullptr;
    Dash* dash = nullptr;
    void SetUp() override {
        hero = GetWorld().CreateGameObject("hero");
        // The nodes are added and tied to their states before construction ends, so the machine is
        // complete when its first frame runs.
        GetWorld().BeginConstruction();
        machine = hero->AddComponent<StateMachine>();
        idle = hero->AddComponent<Idle>();
        run = hero->AddComponent<Running>();
        dash = hero->AddComponent<Dash>();
        machine->AddState("Idle", idle);
        machine->AddState("Run", run);
        machine->AddState("Dash", dash);
        GetWorld().EndConstruction();
        GetWorld().RunFrames(1);
        ASSERT_EQ(machine->CurrentState()->Name(), "Idle");
    }
};

TEST_F(Transitions, ADeferredRequestWhereTheLastOneOfTheFrameWins) {
    EXPECT_TRUE(StateNodeExtension::Transition(*idle, *run));
    // Both requests are accepted, but the second replaces the first, so the machine goes to Dash
    // without passing through Run.
    EXPECT_TRUE(StateNodeExtension::Transition(*idle, TransitionLink(dash)));
    EXPECT_EQ(machine->CurrentState()->Name(), "Idle");  // applied at the end of the frame
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine->CurrentState()->Name(), "Dash");
}

TEST_F(Transitions, FromADisabledStateNothingIsRequested) {
    // Run is not the current state, so its node is disabled and may not request a change.
    EXPECT_FALSE(run->Enabled());
    EXPECT_FALSE(StateNodeExtension::Transition(*run, *dash));
    // Here the source is active, but the link leads nowhere, so the request is refused as well.
    EXPECT_FALSE(StateNodeExtension::Transition(*idle, TransitionLink{}));
    EXPECT_EQ(machine->PendingState(), nullptr);
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine->CurrentState()->Name(), "Idle");

    auto* loose = GetWorld().CreateGameObject("loose")->AddComponent<Idle>();  // no machine
    EXPECT_FALSE(StateNodeExtension::Transition(*loose, *run));
}

TEST_F(Transitions, EventStateNodeRunsItsListsWithItself) {
    auto* go = GetWorld().CreateGameObject("door");
    GetWorld().BeginConstruction();
    auto* m = go->AddComponent<StateMachine>();
    auto* open = go->AddComponent<EventStateNode>();
    auto* closed = go->AddComponent<Idle>();
    m->AddState("Open", open);
    m->AddState("Closed", closed);
    GetWorld().EndConstruction();
    std::vector<std::string> calls;
    // The name recorded is that of the node's object, which shows that the listener receives the
    // node itself.
    open->m_onStateBegin.action.AddListener([&](StateNode& n) { calls.push_back(n.Name() + " begin"); });
    open->m_onStateUpdate.action.AddListener([&](StateNode&) { calls.push_back("update"); });
    open->m_onStateEnd.action.AddListener([&](StateNode&) { calls.push_back("end"); });
    GetWorld().RunFrames(2);
    m->RequestTransition(*closed);  // the state still updates in this frame, then ends
    GetWorld().RunFrames(2);
    // Two updates come from the first two frames and the third from the frame of the request; by
    // the fourth frame the machine is in Closed.
    EXPECT_EQ(calls, (std::vector<std::string>{"door begin", "update", "update", "update", "end"}));
}

TEST_F(Transitions, StateBeginSetsATriggerAndPlaysASound) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddTrigger("Jump");
    controller->AddState("Idle", 1, true);
    auto* go = GetWorld().CreateGameObject("jumper");
    GetWorld().BeginConstruction();
    auto* animator = go->AddComponent<Animator>();
    animator->SetController(controller);
    auto* m = go->AddComponent<StateMachine>();
    auto* trigger = go->AddComponent<AnimatorSetTriggerOnBegin>();
    trigger->m_animator = animator;
    trigger->m_triggerName = "Jump";
    auto* sound = go->AddComponent<PlaySoundOnBegin>();
    sound->m_soundData = SoundEntry{"jump", "hit", AudioGroup::SFX};
    sound->m_loop = true;
    auto* keep = go->AddComponent<PlaySoundOnBegin>();
    keep->m_soundData = SoundEntry{"land", "hit", AudioGroup::SFX};
    // The other sound leaves this setting at its default, so the two differ in what happens when
    // the state ends.
    keep->m_stopOnStateEnd = false;
    auto* after = go->AddComponent<Idle>();
    // Three nodes share one state, so they begin and end together.
    State& jump = m->AddState("Jump");
    jump.AddNode(*trigger);
    jump.AddNode(*sound);
    jump.AddNode(*keep);
    m->AddState("After", after);
    GetWorld().EndConstruction();
    GetWorld().RunFrames(1);
    // No transition in the controller uses the trigger up, so it is still set after the frame.
    EXPECT_TRUE(animator->GetTrigger("Jump"));
    ASSERT_TRUE(sound->m_soundController.Alive());
    EXPECT_TRUE(sound->m_soundController.Loop());
    EXPECT_EQ(sound->m_soundController.EntryName(), "jump");

    m->RequestTransition(*after);
    GetWorld().RunFrames(1);
    EXPECT_FALSE(sound->m_soundController.Alive());  // stopped with its state
    EXPECT_TRUE(keep->m_soundController.Alive());    // told to keep playing
}

class RandomWaits : public WorldTest {};

TEST_F(RandomWaits, FinishesOnTheFirstTickAfterMoreThanTheDrawnTime) {
    for (bool realTime : {false, true}) {
        auto* wait = GetWorld().CreateGameObject("wait")->AddComponent<WaitRandom>();
        // Equal bounds make the drawn time certain, so the ticks can be counted exactly.
        wait->m_min = wait->m_max = 1;
        wait->m_realTime = realTime;
        wait->OnStart();
        EXPECT_EQ(wait->m_waitTime, 1);
        if (realTime) Time::SetTimeScale(0);  // real time runs on while the game is paused
        int ticks = 0;
        // The node is asked before each frame: it still runs at 0, 0.25, 0.5, 0.75 and 1 s, which
        // makes five ticks, and finishes at 1.25 s. The limit of 20 ends the loop if the wait does
        // not finish.
        while (wait->OnExecute() == NodeStatus::Running && ticks < 20) {
            GetWorld().RunFrames(1, 0.25);
            ++ticks;
        }
        // The time scale is shared by the whole world, so it is put back before anything else
        // runs.
        Time::SetTimeScale(1);
        EXPECT_EQ(ticks, 5) << realTime;  // four frames make exactly one second, which is not more
    }

    auto* wait = GetWorld().CreateGameObject("wait")->AddComponent<WaitRandom>();
    wait->m_min = 0.5f;
    wait->m_max = 2;
    // The draw is random, so many are taken; both bounds count as valid results.
    for (int i = 0; i < 100; ++i) {
        wait->OnStart();
        ASSERT_GE(wait->m_waitTime, 0.5f);
        ASSERT_LE(wait->m_waitTime, 2.0f);
    }
}

class ParameterCheck : public WorldTest {};

TEST_F(ParameterCheck, TrueAndFalseByTheParametersContent) {
    auto* go = GetWorld().CreateGameObject("monster");
    auto* board = go->AddComponent<Blackboard>();
    auto* check = go->AddComponent<ParameterCheckNull>();
    auto* enemy = GetWorld().CreateGameObject("hero");
    board->Add<GameObject*>("enemy", enemy);
    check->m_parameter = "enemy";
    check->m_typeCheck = ParameterCheckNull::TypeCheck::NotNullIsTrue;
    EXPECT_TRUE(check->Condition());
    board->Find("enemy")->Set<GameObject*>(nullptr);
    EXPECT_FALSE(check->Condition());
    board->Find("enemy")->Set<GameObject*>(enemy);
    GetWorld().Destroy(*enemy);
    // The frame lets the destruction take effect. The board was not changed, yet its reference now
    // counts as null.
    GetWorld().RunFrames(1);
    EXPECT_FALSE(check->Condition());  // the reference went with its object
    check->m_typeCheck = ParameterCheckNull::TypeCheck::NullIsTrue;
    EXPECT_TRUE(check->Condition());
    // A parameter that is not on the board counts as null too, so the check gives true here
    // instead of failing.
    check->m_parameter = "missing";
    EXPECT_TRUE(check->Condition());
}

}  // namespace
