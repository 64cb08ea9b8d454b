#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ai/StateMachine.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

struct LogNode : StateNode {
    Log log;
    std::string id;
    std::function<void(LogNode&)> onUpdate;
    int engineUpdates = 0;
    int fixedUpdates = 0;

    void Rec(const std::string& s) { log->push_back(id + "." + s); }
    void OnAwake() override { Rec("Awake"); }
    void OnStateBegin() override { Rec("Begin"); }
    void OnStateUpdate() override {
        if (onUpdate) onUpdate(*this);
    }
    void OnStateFixedUpdate() override { ++fixedUpdates; }
    void OnStateEnd(const State* next) override {
        Rec("End(" + (next ? next->Name() : std::string("-")) + ")");
    }
    void Update() override { ++engineUpdates; }
};

struct IdleNode : LogNode {};

class StateMachines : public WorldTest {
protected:
    StateMachines() : log_(std::make_shared<std::vector<std::string>>()) {
        go_ = GetWorld().CreateGameObject("fighter");
        GetWorld().BeginConstruction();
        machine_ = go_->AddComponent<StateMachine>();
        a_ = Node<IdleNode>("A");
        b_ = Node<LogNode>("B");
        c_ = Node<LogNode>("C");
        machine_->AddState("A", a_);
        machine_->AddState("B", b_);
        machine_->AddState("C", c_);
        GetWorld().EndConstruction();
    }

    template <class T>
    T* Node(std::string id) {
        auto* n = go_->AddComponent<T>();
        n->log = log_;
        n->id = std::move(id);
        return n;
    }
    std::vector<std::string> Take() { return std::exchange(*log_, {}); }

    Log log_;
    GameObject* go_;
    StateMachine* machine_;
    IdleNode* a_;
    LogNode* b_;
    LogNode* c_;
};

TEST_F(StateMachines, EntersTheEntryStateAndEnablesOnlyItsNodes) {
    EXPECT_FALSE(a_->Enabled());
    GetWorld().RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.Begin"}));
    EXPECT_EQ(machine_->CurrentState()->Name(), "A");
    EXPECT_TRUE(a_->Enabled());
    EXPECT_FALSE(b_->Enabled());
    GetWorld().RunFrames(3);
    EXPECT_EQ(a_->engineUpdates, 4);
    EXPECT_EQ(b_->engineUpdates, 0);
    EXPECT_EQ(b_->fixedUpdates, 0);
    EXPECT_GT(a_->fixedUpdates, 0);
}

TEST_F(StateMachines, TransitionAppliesAtTheEndOfTheFrameEndingWithTheNextState) {
    GetWorld().RunFrames(1);
    Take();
    a_->onUpdate = [&](LogNode& n) {
        EXPECT_TRUE(n.Transition(*b_));
        n.Rec("Requested");
    };
    GetWorld().RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Requested", "A.End(B)", "B.Awake", "B.Begin"}));
    EXPECT_FALSE(a_->Enabled());
    EXPECT_TRUE(b_->Enabled());
}

TEST_F(StateMachines, LastRequestOfAFrameWins) {
    GetWorld().RunFrames(1);
    Take();
    a_->onUpdate = [&](LogNode& n) {
        n.Transition(*b_);
        n.Transition(*c_);
    };
    GetWorld().RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.End(C)", "C.Awake", "C.Begin"}));
}

TEST_F(StateMachines, RequestsFromInactiveNodesAreIgnoredExceptAlwaysOn) {
    auto* receiver = Node<LogNode>("Damage");
    machine_->AddAlwaysOnNode(*receiver);
    GetWorld().RunFrames(1);
    Take();
    EXPECT_FALSE(b_->Transition(*c_));  // B is not the current state
    EXPECT_EQ(machine_->PendingState(), nullptr);
    EXPECT_TRUE(receiver->Enabled());
    EXPECT_TRUE(receiver->Transition(*c_));
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "C");
    EXPECT_TRUE(receiver->Transition(*c_));  // always counted, also for re-entries
}

TEST_F(StateMachines, ReEnteringTheSameStateEndsAndBeginsAgain) {
    GetWorld().RunFrames(1);
    Take();
    a_->Transition(*a_);
    GetWorld().RunFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.End(A)", "A.Begin"}));  // awake only once
    EXPECT_TRUE(a_->Enabled());
}

TEST_F(StateMachines, StopStartAndGoToTheStateHoldingANodeType) {
    GetWorld().RunFrames(1);
    machine_->RequestTransition(*c_);
    GetWorld().RunFrames(1);
    Take();
    machine_->StopBehaviour();
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.End(-)"}));
    EXPECT_EQ(machine_->CurrentState(), nullptr);
    EXPECT_FALSE(c_->Enabled());
    EXPECT_FALSE(machine_->RequestTransition(*b_));
    machine_->StartBehaviour();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Begin"}));
    machine_->RequestTransition(*b_);
    GetWorld().RunFrames(1);
    EXPECT_TRUE(machine_->GoToStateWith<IdleNode>());
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "A");
    EXPECT_TRUE(machine_->IsInState(*a_));
}

TEST_F(StateMachines, SeveralMachinesOnOneObjectRunSideBySide) {
    GetWorld().BeginConstruction();
    auto* sensing = go_->AddComponent<StateMachine>();
    auto* sensor = Node<LogNode>("S");
    sensing->AddState("Sense", sensor);
    GetWorld().EndConstruction();
    GetWorld().RunFrames(1);
    Take();
    a_->Transition(*b_);
    EXPECT_FALSE(sensor->Transition(*b_));  // another machine's state
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "B");
    EXPECT_EQ(sensing->CurrentState()->Name(), "Sense");
    EXPECT_TRUE(sensor->Enabled());
}

TEST_F(StateMachines, LinksFollowConditionsAndFinishes) {
    bool go = false;
    machine_->States()[0]->AddLink(*machine_->FindState("B"), [&] { return go; });
    machine_->FindState("B")->AddFinishLink(*machine_->FindState("C"));
    GetWorld().RunFrames(2);
    EXPECT_EQ(machine_->CurrentState()->Name(), "A");
    go = true;
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "B");
    b_->Finish();
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "C");
}

TEST_F(StateMachines, AFailingNodeIsLoggedAndTheOthersRun) {
    LogCapture capture;
    GetWorld().BeginConstruction();
    auto* other = Node<LogNode>("A2");
    machine_->States()[0]->AddNode(*other);
    GetWorld().EndConstruction();
    a_->onUpdate = [](LogNode&) { throw std::runtime_error("broken node"); };
    int updates = 0;
    other->onUpdate = [&](LogNode&) { ++updates; };
    GetWorld().RunFrames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(capture.ContainsSubstring("broken node"));
}

}  // namespace
