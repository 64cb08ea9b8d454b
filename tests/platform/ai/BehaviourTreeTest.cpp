/*
 * Builds small behaviour trees from recording nodes, ticks them frame by frame and compares the
 * callbacks that ran, in order. Nodes are components on the same game object as their tree, and
 * the bt:: helpers arrange them into sequences, selectors, guards and parallels. Actions append to
 * one shared log, which a test empties with Take, so a check sees the lines since the last Take.
 * Many tests run a first tick and discard its lines to get past waking and starting. Later tests
 * cover trees that are stopped or restarted while one of their own nodes is running.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ai/BehaviourTree.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

using namespace platform;
using thornvale::test::WorldTest;

namespace {

using Log = std::shared_ptr<std::vector<std::string>>;

// Reports whatever result currently holds, so a test steers the tree by changing that field
// between ticks. The default Running keeps the action active until something aborts it.
struct LogAction : ActionNode {
    Log log;
    std::string id;
    NodeStatus result = NodeStatus::Running;
    void OnAwake() override { log->push_back(id + ".Awake"); }
    void OnStart() override { log->push_back(id + ".Start"); }
    NodeStatus OnExecute() override {
        log->push_back(id + ".Execute");
        return result;
    }
    // An abort and a normal finish get different suffixes, so the log tells a node that returned a
    // result from one that was interrupted.
    void OnEnd(bool aborted) override { log->push_back(id + (aborted ? ".Abort" : ".End")); }
};

// Condition reads a plain flag, which lets a test flip the guard between two ticks.
struct FlagDecorator : DecoratorNode {
    Log log;
    bool value = true;
    int starts = 0;
    void OnStart() override { ++starts; }
    bool Condition() override { return value; }
};

struct CountingService : ServiceNode {
    int starts = 0, updates = 0, ends = 0;
    void OnStart() override { ++starts; }
    void OnUpdate() override { ++updates; }
    void OnEnd() override { ++ends; }
};

class BehaviourTrees : public WorldTest {
protected:
    BehaviourTrees() : log_(std::make_shared<std::vector<std::string>>()) {
        go_ = GetWorld().CreateGameObject("monster");
        tree_ = go_->AddComponent<BehaviourTree>();
    }
    LogAction* Action(std::string id, NodeStatus result = NodeStatus::Running) {
        auto* a = go_->AddComponent<LogAction>();
        a->log = log_;
        a->id = std::move(id);
        a->result = result;
        return a;
    }
    // The exchange puts an empty vector into the same shared object, so nodes that hold the
    // pointer keep writing to the log the fixture reads.
    std::vector<std::string> Take() { return std::exchange(*log_, {}); }
    void Tick() { GetWorld().RunFrames(1); }

    Log log_;
    GameObject* go_;
    BehaviourTree* tree_;
};

TEST_F(BehaviourTrees, StartAndFirstExecutionShareATickAndTheRootRestartsWhenDone) {
    auto* a = Action("a", NodeStatus::Success);
    tree_->SetRoot(bt::Sequence(bt::Action(*a)));
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.Start", "a.Execute", "a.End"}));
    Tick();
    // The second run has no Awake: a node wakes once but starts again on each run.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Execute", "a.End"}));
    EXPECT_EQ(tree_->TickCount(), 2);
}

TEST_F(BehaviourTrees, SelectorMovesOnAfterAFailureInTheSameTick) {
    auto* fails = Action("fails", NodeStatus::Failure);
    auto* runs = Action("runs");
    tree_->SetRoot(bt::Selector(bt::Action(*fails), bt::Action(*runs)));
    Tick();
    Take();
    // The tick resumes at the running child. The failed first child is not tried again while
    // "runs" is still running.
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"runs.Execute"}));
    runs->result = NodeStatus::Success;
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"runs.Execute", "runs.End"}));
    runs->result = NodeStatus::Running;
    Tick();  // the selector starts over from its first child
    EXPECT_EQ(Take(), (std::vector<std::string>{"fails.Start", "fails.Execute", "fails.End", "runs.Start",
                                                "runs.Execute"}));
}

TEST_F(BehaviourTrees, SequenceStopsAtTheFirstFailure) {
    auto* first = Action("first", NodeStatus::Failure);
    auto* second = Action("second", NodeStatus::Success);
    tree_->SetRoot(bt::Sequence(bt::Action(*first), bt::Action(*second)));
    Tick();
    // Both actions wake before the first one starts, even though "second" is never reached.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Awake", "second.Awake", "first.Start", "first.Execute",
                                                "first.End"}));
}

TEST_F(BehaviourTrees, LowerPriorityAbortInterruptsTheRunningBranch) {
    auto* cond = go_->AddComponent<FlagDecorator>();
    cond->value = false;
    auto* attack = Action("attack");
    auto* chase = Action("chase");
    tree_->SetRoot(bt::Selector(bt::Guard(*cond, bt::AbortMode::LowerPriority, bt::Action(*attack)),
                                bt::Action(*chase)));
    // With the flag false the guard blocks "attack", so the selector settles on "chase" and there
    // is a lower-priority branch to interrupt.
    Tick();
    Tick();
    Take();
    cond->value = true;
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"chase.Abort", "attack.Start", "attack.Execute"}));
    EXPECT_TRUE(attack->IsRunning());
    EXPECT_FALSE(chase->IsRunning());
    EXPECT_EQ(cond->starts, 2);  // the branch started again when it took over
}

TEST_F(BehaviourTrees, AbortModesDecideWhatTheConditionInterrupts) {
    // What a mode is expected to do: selfAborts when the condition turns false under the running
    // guarded branch, lowerAborts when it turns true while the fallback runs.
    struct Case {
        bt::AbortMode mode;
        bool selfAborts;
        bool lowerAborts;
    };
    for (Case c : {Case{bt::AbortMode::None, false, false}, Case{bt::AbortMode::Self, true, false},
                   Case{bt::AbortMode::LowerPriority, false, true}, Case{bt::AbortMode::Both, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto* go = GetWorld().CreateGameObject("agent");
        auto* tree = go->AddComponent<BehaviourTree>();
        auto* cond = go->AddComponent<FlagDecorator>();
        auto* guarded = go->AddComponent<LogAction>();
        guarded->log = log_;
        guarded->id = "guarded";
        auto* fallback = go->AddComponent<LogAction>();
        fallback->log = log_;
        fallback->id = "fallback";
        tree->SetRoot(bt::Selector(bt::Guard(*cond, c.mode, bt::Action(*guarded)), bt::Action(*fallback)));
        Tick();
        ASSERT_TRUE(guarded->IsRunning());
        // The guarded action still returns Running, so it can stop here only through an abort.
        // With Self or Both the fallback takes over in the same tick.
        cond->value = false;
        Tick();
        EXPECT_EQ(guarded->IsRunning(), !c.selfAborts);
        EXPECT_EQ(fallback->IsRunning(), c.selfAborts);
        if (!c.selfAborts) {  // let the guarded branch end by itself
            // A failure makes the selector move on to the fallback, which has to be running before
            // the lower-priority half can be checked.
            guarded->result = NodeStatus::Failure;
            Tick();
            // Back to Running, so that a guarded branch entered again by an abort is still active
            // when it is checked.
            guarded->result = NodeStatus::Running;
            ASSERT_TRUE(fallback->IsRunning());
        }
        cond->value = true;
        Tick();
        EXPECT_EQ(guarded->IsRunning(), c.lowerAborts);
        EXPECT_EQ(fallback->IsRunning(), !c.lowerAborts);
        // The old tree must go before the next mode is tried, or it would keep ticking and writing
        // to the shared log.
        GetWorld().Destroy(*go);
        Take();
    }
}

TEST_F(BehaviourTrees, ServiceRunsBesideItsCompositeAtItsInterval) {
    auto* service = go_->AddComponent<CountingService>();
    service->interval = 0.5f;
    // The interval is left at its default, with which the service updates on each tick.
    auto* every = go_->AddComponent<CountingService>();
    auto* work = Action("work");
    tree_->SetRoot(bt::Sequence(bt::Action(*work)).With(*service).With(*every));
    GetWorld().RunFor(2.0);  // 120 ticks
    EXPECT_EQ(service->starts, 1);
    // A fifth update would be due 2.0 s after the first tick, but tick 120 comes 119 ticks after
    // it, at about 1.98 s.
    EXPECT_EQ(service->updates, 4);  // at the start, then after 0.5, 1 and 1.5 s
    EXPECT_EQ(every->updates, 120);
    tree_->StopBehaviour();
    EXPECT_EQ(service->ends, 1);
    EXPECT_EQ(every->ends, 1);
}

TEST_F(BehaviourTrees, StopEndsRunningNodesAndStartBeginsAtTheRoot) {
    auto* first = Action("first", NodeStatus::Success);
    auto* second = Action("second");
    tree_->SetRoot(bt::Sequence(bt::Action(*first), bt::Action(*second)));
    Tick();
    Take();
    tree_->StopBehaviour();
    // The abort is logged by the stop call itself, with no tick in between. "first" had already
    // ended, so it gets no second end.
    EXPECT_EQ(Take(), (std::vector<std::string>{"second.Abort"}));
    EXPECT_FALSE(tree_->IsRunning());
    Tick();
    EXPECT_TRUE(Take().empty());
    tree_->StartBehaviour();
    Tick();
    // Although "second" was the one interrupted, the new run begins with "first". Neither node
    // wakes again.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Start", "first.Execute", "first.End", "second.Start",
                                                "second.Execute"}));
}

TEST_F(BehaviourTrees, ParallelWhoseChildrenNeverFinishKeepsTickingBoth) {
    auto* left = Action("left");
    auto* right = Action("right");
    tree_->SetRoot(bt::Parallel(bt::ParallelPolicy::RequireAll, bt::Action(*left), bt::Action(*right)));
    Tick();
    Take();
    // The starting tick was discarded above, so these five ticks should give five Execute lines
    // per child and no Start.
    for (int i = 0; i < 5; ++i) Tick();
    auto log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "left.Execute"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "right.Execute"), 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "left.Start"), 0);
    tree_->StopBehaviour();
    // Both children are active at once, so stopping has to abort both, in child order.
    EXPECT_EQ(Take(), (std::vector<std::string>{"left.Abort", "right.Abort"}));
}

TEST_F(BehaviourTrees, ParallelPoliciesFinishOnTheirRule) {
    auto* quick = Action("quick", NodeStatus::Success);
    auto* slow = Action("slow");
    // "quick" succeeds in the first tick and that satisfies RequireOne. "slow" has just returned
    // Running, so it is aborted within the same tick.
    tree_->SetRoot(bt::Parallel(bt::ParallelPolicy::RequireOne, bt::Action(*quick), bt::Action(*slow)));
    Tick();
    auto log = Take();
    EXPECT_EQ(log.back(), "slow.Abort");  // the first success ends the other child
}

TEST_F(BehaviourTrees, InverterAndRepeat) {
    auto* fails = Action("fails", NodeStatus::Failure);
    auto* after = Action("after");
    // The inverter turns the failure into a success, so the sequence goes on to the repeat. The
    // action itself still logs a normal End.
    tree_->SetRoot(bt::Sequence(bt::Invert(bt::Action(*fails)), bt::Repeat(2, bt::Action(*after))));
    after->result = NodeStatus::Success;
    // The repeat runs one round per tick: the first round ends here, and the second waits for the
    // next tick.
    Tick();
    EXPECT_EQ(Take(), (std::vector<std::string>{"fails.Awake", "after.Awake", "fails.Start", "fails.Execute",
                                                "fails.End", "after.Start", "after.Execute", "after.End"}));
    Tick();  // the second round of the repeat, then the sequence is done
    EXPECT_EQ(Take(), (std::vector<std::string>{"after.Start", "after.Execute", "after.End"}));
    Tick();
    // With both rounds done the sequence has finished, so the root starts over at its first child.
    EXPECT_EQ(Take().front(), "fails.Start");
}

TEST_F(BehaviourTrees, ATreeStoppedBeforeItWasEnabledStaysStopped) {
    auto* go = GetWorld().CreateGameObject("flower");
    // Switched off before the tree is added, so SetRoot and StopBehaviour both take place before
    // the tree is first enabled.
    go->SetActive(false);
    auto* tree = go->AddComponent<BehaviourTree>();
    auto* a = go->AddComponent<LogAction>();
    a->log = log_;
    a->id = "a";
    tree->SetRoot(bt::Action(*a));
    tree->StopBehaviour();
    // Enabling would normally set a tree going. The earlier stop must outlast it, so three frames
    // log nothing, not even Awake.
    go->SetActive(true);
    GetWorld().RunFrames(3);
    EXPECT_TRUE(Take().empty());
    tree->StartBehaviour();
    Tick();
    EXPECT_EQ(Take().size(), 3u);  // awake, start, execute
}

TEST_F(BehaviourTrees, AFailingActionFailsAndIsLogged) {
    struct Broken : ActionNode {
        NodeStatus OnExecute() override { throw std::runtime_error("bad tick"); }
    };
    LogCapture capture;
    auto* broken = go_->AddComponent<Broken>();
    auto* next = Action("next");
    // An exception in OnExecute counts as a failure, so the selector reaches "next" in the same
    // tick instead of losing the whole tick.
    tree_->SetRoot(bt::Selector(bt::Action(*broken), bt::Action(*next)));
    Tick();
    EXPECT_TRUE(next->IsRunning());
    EXPECT_TRUE(capture.ContainsSubstring("bad tick"));
}

// An action or a service that stops or restarts its own tree mid-tick (the hit flinch, the boss
// intro): the tick ends there, nothing is left running in a stopped tree, no node ends twice, and
// the next start begins at the root with every OnStart.
struct TreeSwitch {
    enum class What { Stop, Restart };
    What what = What::Stop;
    int armed = 1;  // how many times it acts
    void Act(BehaviourTree& tree) {
        if (armed <= 0) return;
        // Using up the count lets the same node behave as a plain one after the tree starts again,
        // so the follow-up run can complete.
        --armed;
        if (what == What::Stop)
            tree.StopBehaviour();
        else
            tree.StartBehaviour();
    }
};

struct SwitchingAction : LogAction {
    TreeSwitch act;
    NodeStatus OnExecute() override {
        // Logged before the switch, so Execute stands ahead of the Abort that the switch causes.
        LogAction::OnExecute();
        act.Act(*Tree());
        // By now the tree has been stopped or restarted, so this result must be ignored: the log
        // expects "switch.Abort" and no "switch.End".
        return NodeStatus::Success;
    }
};

struct SwitchingService : ServiceNode {
    Log log;
    TreeSwitch act;
    int updates = 0;
    void OnUpdate() override {
        // By the second update the child action is running, so there is something to abort. The
        // abort comes before the child executes again, which is why the expected lines hold one
        // Execute for two ticks.
        if (++updates == 2) act.Act(*Tree());  // on the tick after the tree started
    }
    void OnEnd() override { log->push_back("service.End"); }
};

TEST_F(BehaviourTrees, ATreeStoppedOrRestartedFromInsideItsTickEndsThatTick) {
    using What = TreeSwitch::What;
    using Lines = std::vector<std::string>;
    // In the action cases "next" must be missing from firstTicks, because the sequence may not
    // move on after the switch. It shows up in afterRestart, when the switch is no longer armed
    // and ends normally.
    struct Case {
        const char* name;
        bool byService;
        What what;
        Lines firstTicks;    // the ticks up to and including the switch
        Lines afterRestart;  // the next tick once the tree runs again
    } cases[] = {
        {"an action stops the tree",
         false,
         What::Stop,
         {"switch.Start", "switch.Execute", "switch.Abort", "service.End"},
         {"switch.Start", "switch.Execute", "switch.End", "next.Start", "next.Execute"}},
        {"an action restarts the tree",
         false,
         What::Restart,
         {"switch.Start", "switch.Execute", "switch.Abort", "service.End"},
         {"switch.Start", "switch.Execute", "switch.End", "next.Start", "next.Execute"}},
        {"a service stops the tree",
         true,
         What::Stop,
         {"next.Start", "next.Execute", "next.Abort", "service.End"},
         {"next.Start", "next.Execute"}},
        {"a service restarts the tree",
         true,
         What::Restart,
         {"next.Start", "next.Execute", "next.Abort", "service.End"},
         {"next.Start", "next.Execute"}},
    };
    for (const auto& c : cases) {
        // The fixture's object and tree belong to the previous round, so both are made again after
        // Restart, and the log is cleared of what that round left.
        Restart();
        log_->clear();
        go_ = GetWorld().CreateGameObject("monster");
        tree_ = go_->AddComponent<BehaviourTree>();
        auto* service = go_->AddComponent<SwitchingService>();
        service->log = log_;
        auto* next = Action("next");
        SwitchingAction* switcher = nullptr;
        if (c.byService) {
            service->act = {c.what};
            service->act.armed = 1;
            tree_->SetRoot(bt::Sequence(bt::Action(*next)).With(*service));
        } else {
            // The service stays in the tree with nothing to trigger, so that its End line can be
            // checked in the action cases too.
            service->act.armed = 0;
            switcher = go_->AddComponent<SwitchingAction>();
            switcher->log = log_;
            switcher->id = "switch";
            switcher->act = {c.what};
            tree_->SetRoot(bt::Sequence(bt::Action(*switcher), bt::Action(*next)).With(*service));
        }
        Tick();
        // The service acts on its second update, so its cases need one more tick than the action
        // cases.
        if (c.byService) Tick();
        Lines first = Take();
        // Awake lines are dropped because the expected lists describe starting and ending, not
        // waking.
        std::erase_if(first, [](const std::string& l) { return l.ends_with(".Awake"); });
        EXPECT_EQ(first, c.firstTicks) << c.name;
        // This holds for a restart as well: the tree counts as running, but its nodes start on the
        // next tick.
        EXPECT_FALSE(next->IsRunning()) << c.name;
        if (switcher) {
            EXPECT_FALSE(switcher->IsRunning()) << c.name;
        }
        EXPECT_EQ(tree_->IsRunning(), c.what == What::Restart) << c.name;

        // A restarted tree goes straight to the tick below. A stopped one must first prove that it
        // stays quiet and then be started by hand.
        if (c.what == What::Stop) {
            Tick();
            EXPECT_TRUE(Take().empty()) << c.name;  // a stopped tree stays stopped
            tree_->StartBehaviour();
        }
        Tick();
        EXPECT_EQ(Take(), c.afterRestart) << c.name;
        EXPECT_TRUE(next->IsRunning()) << c.name;
    }
}

// A condition drawn afresh each time (a coin flip) that fires a lower-priority abort is drawn once:
// the guarded branch is entered on the answer that aborted the other one.
TEST_F(BehaviourTrees, ALowerPriorityAbortEntersOnTheAnswerThatFiredIt) {
    // Hands out a fixed list of answers and counts those used, so a surplus evaluation shows in
    // draws. Past the end it answers false without counting, because the range check comes first.
    struct Coin : DecoratorNode {
        std::vector<bool> answers;
        size_t draws = 0;
        bool Condition() override { return draws < answers.size() && answers[draws++]; }
    };
    for (bt::AbortMode mode : {bt::AbortMode::LowerPriority, bt::AbortMode::Both}) {
        Restart();
        log_->clear();
        go_ = GetWorld().CreateGameObject("rock thrower");
        tree_ = go_->AddComponent<BehaviourTree>();
        auto* coin = go_->AddComponent<Coin>();
        // The third answer, true, fires the abort. If entering the branch asked again it would get
        // the fourth, false, and "rock" would not start; draws would then be 4 instead of 3.
        coin->answers = {false, false, true, false, true};
        auto* rock = Action("rock");
        auto* walk = Action("walk");
        tree_->SetRoot(bt::Selector(bt::Guard(*coin, mode, bt::Action(*rock)), bt::Action(*walk)));
        Tick();  // draw 1: walk
        Tick();  // draw 2: walk on
        Take();
        Tick();  // draw 3: the throw takes over
        EXPECT_EQ(Take(), (std::vector<std::string>{"walk.Abort", "rock.Start", "rock.Execute"}))
            << static_cast<int>(mode);
        EXPECT_EQ(coin->draws, 3u) << static_cast<int>(mode);
        EXPECT_TRUE(rock->IsRunning());
        EXPECT_FALSE(walk->IsRunning());
    }
}

}  // namespace
