/*
 * Drives a StateMachine with three states, A, B and C, and checks which node callbacks run, in
 * what order and in which frame. A node or the test requests a transition, the machine keeps it
 * pending, and at the end of the frame the old state's nodes end before the new state's nodes
 * begin. Nodes write to a shared log that Take empties, and two counters show whether the engine
 * itself updates a node, which depends on its being enabled. Stopping and starting act at once,
 * without waiting for a frame. The last test calls back into the machine while it is leaving a
 * state.
 */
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

// The two hooks let a test run code inside a node's update or end step without a new node type.
// Both may stay empty.
struct LogNode : StateNode {
    Log log;
    std::string id;
    std::function<void(LogNode&)> onUpdate;
    std::function<void(LogNode&)> onEnd;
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
        // Logged before the hook runs, so whatever the hook causes appears after this line. next
        // is null when the machine stops instead of moving on, which gives "End(-)".
        Rec("End(" + (next ? next->Name() : std::string("-")) + ")");
        if (onEnd) onEnd(*this);
    }
    // The component's own per-frame update, counted apart from OnStateUpdate to show that nodes
    // outside the current state are really disabled.
    void Update() override { ++engineUpdates; }
};

// Adds nothing but a distinct type, so that GoToStateWith can single out the state that holds it.
struct IdleNode : LogNode {};

class StateMachines : public WorldTest {
protected:
    StateMachines() : log_(std::make_shared<std::vector<std::string>>()) {
        go_ = GetWorld().CreateGameObject("fighter");
        // The machine and its nodes are added and wired inside the construction bracket, so the
        // states are complete before the first frame runs.
        GetWorld().BeginConstruction();
        machine_ = go_->AddComponent<StateMachine>();
        a_ = Node<IdleNode>("A");
        b_ = Node<LogNode>("B");
        c_ = Node<LogNode>("C");
        // The state added first is the one the machine enters on starting.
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
    // One frame above and three here make 4, so the frame that enters the state already updates
    // its nodes.
    EXPECT_EQ(a_->engineUpdates, 4);
    EXPECT_EQ(b_->engineUpdates, 0);
    EXPECT_EQ(b_->fixedUpdates, 0);
    // Fixed steps need not match frames one to one, so the test asks only that some took place.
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
    // "A.Requested" comes before "A.End(B)": the call merely records the request, and the update
    // finishes while A is still current.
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
    // B leaves no trace at all. The second request replaces the first before either is applied.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.End(C)", "C.Awake", "C.Begin"}));
}

TEST_F(StateMachines, RequestsFromInactiveNodesAreIgnoredExceptAlwaysOn) {
    auto* receiver = Node<LogNode>("Damage");
    // The receiver belongs to no state, so it stays enabled and its requests count whichever state
    // is current.
    machine_->AddAlwaysOnNode(*receiver);
    GetWorld().RunFrames(1);
    Take();
    EXPECT_FALSE(b_->Transition(*c_));  // B is not the current state
    // A refused request must not be left pending, or it would take effect at the end of the frame.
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
    // A request for the current state is carried out in full, not skipped as already done.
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
    // A stopped machine refuses requests, so nothing is stored that a later start could act on.
    EXPECT_FALSE(machine_->RequestTransition(*b_));
    machine_->StartBehaviour();
    // Starting returns to the entry state, not to C where the machine was stopped, and begins it
    // before any frame runs. A has been awake since the first frame, so there is no second Awake.
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Begin"}));
    machine_->RequestTransition(*b_);
    GetWorld().RunFrames(1);
    // B holds a plain LogNode, so A is the state that matches. The move waits for the frame's end
    // like any other request.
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
    // The sensor's own state is current, so it could make a request, but the target must belong to
    // the same machine.
    EXPECT_FALSE(sensor->Transition(*b_));  // another machine's state
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "B");
    EXPECT_EQ(sensing->CurrentState()->Name(), "Sense");
    EXPECT_TRUE(sensor->Enabled());
}

TEST_F(StateMachines, LinksFollowConditionsAndFinishes) {
    bool go = false;
    // The condition captures go by reference, so the test opens the link later by changing the
    // variable.
    machine_->States()[0]->AddLink(*machine_->FindState("B"), [&] { return go; });
    machine_->FindState("B")->AddFinishLink(*machine_->FindState("C"));
    GetWorld().RunFrames(2);
    EXPECT_EQ(machine_->CurrentState()->Name(), "A");
    go = true;
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "B");
    // Called between two frames. The finish is remembered, and the link to C is followed in the
    // next frame.
    b_->Finish();
    GetWorld().RunFrames(1);
    EXPECT_EQ(machine_->CurrentState()->Name(), "C");
}

TEST_F(StateMachines, AFailingNodeIsLoggedAndTheOthersRun) {
    LogCapture capture;
    GetWorld().BeginConstruction();
    auto* other = Node<LogNode>("A2");
    // Placed after the failing node in the same state, so it runs only if the machine carries on
    // past the exception.
    machine_->States()[0]->AddNode(*other);
    GetWorld().EndConstruction();
    a_->onUpdate = [](LogNode&) { throw std::runtime_error("broken node"); };
    int updates = 0;
    other->onUpdate = [&](LogNode&) { ++updates; };
    GetWorld().RunFrames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(capture.ContainsSubstring("broken node"));
}

// What a node may do from its end step while the machine leaves its state: stopping or restarting
// the machine ends the old state there (each node once) and enters nothing else; a request is
// accepted and applies at the end of the next frame.
TEST_F(StateMachines, AnEndStepThatStopsRestartsOrRequestsIsHonoured) {
    using Lines = std::vector<std::string>;
    enum class Act { Stop, Restart, RequestC };
    // A node that has already ended keeps the next state it was told, while one still waiting
    // learns of the change. When A stops the machine, A has logged "End(B)" and A2 then gets
    // "End(-)"; when A2 stops it, both have already logged B.
    struct Case {
        const char* name;
        bool bySecond;  // the second node of the state acts, not the first
        Act act;
        Lines log;
        const char* state;  // after the frame; nullptr: stopped
    } cases[] = {
        {"the first node stops the machine", false, Act::Stop, {"A.End(B)", "A2.End(-)"}, nullptr},
        {"the last node stops the machine", true, Act::Stop, {"A.End(B)", "A2.End(B)"}, nullptr},
        {"the first node restarts the machine",
         false,
         Act::Restart,
         {"A.End(B)", "A2.End(-)", "A.Begin", "A2.Begin"},
         "A"},
        {"the first node asks for C",
         false,
         Act::RequestC,
         {"A.End(B)", "A2.End(B)", "B.Awake", "B.Begin"},
         "B"},
    };
    for (const auto& c : cases) {
        Restart();
        log_->clear();
        go_ = GetWorld().CreateGameObject("fighter");
        GetWorld().BeginConstruction();
        machine_ = go_->AddComponent<StateMachine>();
        a_ = Node<IdleNode>("A");
        auto* a2 = Node<LogNode>("A2");
        b_ = Node<LogNode>("B");
        c_ = Node<LogNode>("C");
        // Nodes end in the order given here, so A's hook runs before A2 has ended and A2's hook
        // after A has.
        machine_->AddState("A", a_, a2);
        machine_->AddState("B", b_);
        machine_->AddState("C", c_);
        GetWorld().EndConstruction();
        GetWorld().RunFrames(1);
        Take();
        StateMachine* machine = machine_;
        LogNode* target = c_;
        bool acted = false;
        (c.bySecond ? static_cast<LogNode*>(a2) : a_)->onEnd = [&c, &acted, machine, target](LogNode& n) {
            // A restart begins A again with this hook still set, so without the flag a later end
            // of A would act a second time.
            if (std::exchange(acted, true)) return;  // once
            if (c.act == Act::Stop) machine->StopBehaviour();
            if (c.act == Act::Restart) machine->StartBehaviour();
            if (c.act == Act::RequestC) {
                // B is already being entered, so this request does not redirect the move. It is
                // kept for the next frame, which goes from B to C.
                EXPECT_TRUE(n.Transition(*target));
            }
        };
        machine_->RequestTransition(*b_);
        GetWorld().RunFrames(1);
        EXPECT_EQ(Take(), c.log) << c.name;
        State* now = machine_->CurrentState();
        // A null state is turned into a word on both sides, since building a std::string from a
        // null pointer is not allowed.
        EXPECT_EQ(now ? now->Name() : std::string("stopped"), c.state ? c.state : "stopped") << c.name;
        EXPECT_EQ(machine_->IsRunning(), c.state != nullptr) << c.name;
        EXPECT_EQ(b_->Enabled(), c.state && std::string(c.state) == "B") << c.name;
        EXPECT_EQ(a2->Enabled(), c.state && std::string(c.state) == "A") << c.name;
        GetWorld().RunFrames(1);
        // For a stop or a restart the log must stay empty: the request for B that was being
        // carried out is dropped, not tried again a frame later.
        Lines next = c.act == Act::RequestC ? Lines{"B.End(C)", "C.Awake", "C.Begin"} : Lines{};
        EXPECT_EQ(Take(), next) << c.name;
    }
}

}  // namespace
