/*
 * Runs states made of node components, with one current state at a time. Node transitions, link
 * conditions, finish links and outside calls all pass through Request, which only records the
 * target in pending_; an end-of-frame system then calls ApplyPendingTransition, and Enter ends the
 * old nodes and begins the new ones. StartBehaviour, by contrast, enters the entry state at once.
 * End and begin steps may stop or restart the machine while Enter runs, so it compares changes_
 * after them to notice it.
 */
#include "platform/ai/StateMachine.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Applies the machines' transition requests in the end-of-frame step, in the order in which the
// machines first asked during the frame.
class StateMachineTransitions {
public:
    explicit StateMachineTransitions(World& world) : world_(world) {
        systemId_ = world_.AddSystem(FramePhase::EndOfFrame, [this] { Apply(); });
    }
    ~StateMachineTransitions() { world_.RemoveSystem(systemId_); }

    // A machine is listed once, however often it asks: one whose request was cleared by a stop and
    // then asks again keeps its first place.
    void Enqueue(StateMachine& machine) {
        for (auto& m : pending_)
            if (m.Get() == &machine) return;
        pending_.emplace_back(&machine);
    }

private:
    void Apply() {
        // The list is taken out first, so a request made while transitions are applied lands in
        // the fresh list and waits for the next frame's step.
        auto due = std::exchange(pending_, {});
        for (auto& m : due)
            if (StateMachine* machine = m.Get()) machine->ApplyPendingTransition();
    }

    World& world_;
    int systemId_;
    std::vector<Ref<StateMachine>> pending_;
};

bool Usable(const StateNode* n) {
    return n && n->Alive() && !n->DestroyRequested() && n->IsActiveAndEnabled();
}

}  // namespace

// ---------------------------------------------------------------- State

bool State::Holds(const StateNode& node) const {
    for (auto& n : nodes_)
        if (n.Get() == &node) return true;
    return false;
}

State& State::AddNode(StateNode& node) {
    if (node.machine_ && node.machine_.Get() != &machine_) {
        Log::Error("A state node can belong to one state machine only", node.Name());
        return *this;
    }
    if (Holds(node)) return *this;
    node.machine_ = &machine_;
    // A node may be held by several states; OwnState stays the first one it was added to.
    if (!node.state_) node.state_ = this;
    nodes_.emplace_back(&node);
    // Enabled again when its state becomes active.
    if (!node.alwaysOn_ && machine_.CurrentState() != this) node.SetEnabled(false);
    return *this;
}

State& State::AddLink(State& target, std::function<bool()> condition) {
    // An empty condition is dropped rather than stored, because a link without one would fire as a
    // finish link.
    if (condition) links_.push_back({&target, std::move(condition)});
    return *this;
}

State& State::AddFinishLink(State& target) {
    links_.push_back({&target, nullptr});
    return *this;
}

// ---------------------------------------------------------------- StateMachine

StateMachine::StateMachine() = default;
StateMachine::~StateMachine() = default;

State& StateMachine::NewState(std::string name) {
    states_.push_back(std::make_unique<State>(*this, std::move(name)));
    if (!entry_) entry_ = states_.back().get();
    return *states_.back();
}

void StateMachine::AddAlwaysOnNode(StateNode& node) {
    if (node.machine_ && node.machine_.Get() != this) {
        Log::Error("A state node can belong to one state machine only", node.Name());
        return;
    }
    node.machine_ = this;
    node.alwaysOn_ = true;
    alwaysOn_.emplace_back(&node);
    node.SetEnabled(true);
}

State* StateMachine::FindState(std::string_view name) const {
    for (auto& s : states_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

State* StateMachine::StateOf(const StateNode& node) const {
    if (node.machine_.Get() != this) return nullptr;
    for (auto& s : states_)
        if (s->Holds(node)) return s.get();
    return nullptr;
}

bool StateMachine::Accepts(const StateNode* from) const {
    if (!running_) return false;
    // No node means a request from outside or from a link, which needs only a running machine.
    if (!from) return true;
    if (from->machine_.Get() != this || !from->Enabled()) return false;
    return from->alwaysOn_ || (current_ && current_->Holds(*from));
}

bool StateMachine::Request(State& target, const StateNode* from) {
    if (&target.Machine() != this || !Accepts(from)) return false;
    // pending_ is already set after the first request, so only that one has to queue the machine.
    if (!pending_) GetWorld().Service<StateMachineTransitions>().Enqueue(*this);
    pending_ = &target;  // the last request of the frame wins
    return true;
}

bool StateMachine::RequestTransition(State& target) {
    return Request(target, nullptr);
}

bool StateMachine::RequestTransition(const StateNode& targetNode) {
    State* s = StateOf(targetNode);
    return s && Request(*s, nullptr);
}

void StateMachine::ApplyPendingTransition() {
    // Cleared before Enter, so a request made by an end or begin step queues the machine anew
    // instead of being wiped.
    State* target = std::exchange(pending_, nullptr);
    if (target && running_) Enter(*target);
}

void StateMachine::Enter(State& target) {
    State* old = current_;
    if (old) {
        // An end step may ask for another state (the request counts), or stop or restart the
        // machine: the old state has then ended there, each node once, and nothing more is entered.
        const uint64_t changes = changes_;
        State* outerEnding = std::exchange(ending_, old);
        size_t outerEnded = std::exchange(endedNodes_, 0);
        auto nodes = old->nodes_;
        bool interrupted = false;
        for (auto& n : nodes) {
            // Counted before the call, so a stop made inside it skips this node too: with three
            // nodes and the second one stopping, endedNodes_ is 2 and StopBehaviour ends only the
            // third.
            ++endedNodes_;
            if (StateNode* node = n.Get())
                GetWorld().Guarded(*node, "OnStateEnd", [&] { node->OnStateEnd(&target); });
            if (changes_ != changes) {
                interrupted = true;
                break;
            }
        }
        ending_ = outerEnding;
        endedNodes_ = outerEnded;
        if (interrupted) return;
        // Nodes are disabled only after every end step has run. Those that the target also holds
        // stay enabled, which spares them a needless off and on.
        for (auto& n : nodes)
            if (StateNode* node = n.Get(); node && !node->alwaysOn_ && !target.Holds(*node))
                node->SetEnabled(false);
    }
    current_ = &target;
    const uint64_t changes = ++changes_;
    auto nodes = target.nodes_;
    for (auto& n : nodes) {
        StateNode* node = n.Get();
        if (!node) continue;
        node->SetEnabled(true);
        if (!node->nodeAwoken_) {
            node->nodeAwoken_ = true;
            GetWorld().Guarded(*node, "OnAwake", [&] { node->OnAwake(); });
        }
        GetWorld().Guarded(*node, "OnStateBegin", [&] { node->OnStateBegin(); });
        if (changes_ != changes) return;  // a begin stopped or restarted the machine
    }
}

void StateMachine::StopBehaviour() {
    // Set even when the machine is not running yet, so that Start leaves it stopped.
    stoppedByCode_ = true;
    pending_ = nullptr;
    if (!running_) return;
    // The running state is cleared before the end steps run: their requests are refused, and a
    // second stop from one of them returns at once.
    running_ = false;
    ++changes_;
    State* old = std::exchange(current_, nullptr);
    if (!old) return;
    auto nodes = old->nodes_;
    // Stopped from an end step of the state being left: only the nodes not yet ended end now.
    size_t from = old == ending_ ? std::min(endedNodes_, nodes.size()) : 0;
    for (size_t i = from; i < nodes.size(); ++i)
        if (StateNode* node = nodes[i].Get())
            GetWorld().Guarded(*node, "OnStateEnd", [&] { node->OnStateEnd(nullptr); });
    for (auto& n : nodes)
        if (StateNode* node = n.Get(); node && !node->alwaysOn_) node->SetEnabled(false);
}

void StateMachine::StartBehaviour() {
    // Stopping first gives the current nodes their end step; the flag that the stop sets is
    // cleared right after.
    if (running_) StopBehaviour();
    stoppedByCode_ = false;
    running_ = true;
    pending_ = nullptr;
    if (entry_) Enter(*entry_);
}

void StateMachine::Start() {
    if (!stoppedByCode_ && !running_) StartBehaviour();
}

void StateMachine::Update() {
    if (!running_ || !current_) return;
    State* state = current_;
    auto nodes = state->nodes_;
    for (auto& n : nodes)
        if (StateNode* node = n.Get(); Usable(node))
            GetWorld().Guarded(*node, "OnStateUpdate", [&] { node->OnStateUpdate(); });
    // An update has stopped the machine or moved it to another state, so the links of the old one
    // no longer count.
    if (current_ != state) return;
    // All links are tested, and a later one that holds replaces an earlier one or a request from a
    // node's update: if the first and third hold, the third's target is left pending.
    for (size_t i = 0; i < state->links_.size(); ++i) {
        const State::Link& link = state->links_[i];
        if (!link.condition) continue;
        bool holds = false;
        GetWorld().Guarded(*this, "Transition condition", [&] { holds = link.condition(); });
        if (holds) Request(*link.target, nullptr);
    }
}

void StateMachine::FixedUpdate() {
    if (!running_ || !current_) return;
    auto nodes = current_->nodes_;
    for (auto& n : nodes)
        if (StateNode* node = n.Get(); Usable(node))
            GetWorld().Guarded(*node, "OnStateFixedUpdate", [&] { node->OnStateFixedUpdate(); });
}

void StateMachine::OnDestroy() {
    running_ = false;
    // Destruction calls no OnStateEnd here; it only drops the state, so a late request or a queued
    // transition does nothing.
    current_ = nullptr;
    pending_ = nullptr;
}

void StateMachine::NodeFinished(const StateNode& node) {
    // An always-on node passes too, so its Finish fires the finish links of whatever state is
    // current. With several such links the last added wins.
    if (!Accepts(&node) || !current_) return;
    for (auto& link : current_->links_)
        if (!link.condition) Request(*link.target, nullptr);
}

// ---------------------------------------------------------------- StateNode

StateNode::StateNode() {
    // Nodes start disabled, so a node's state has to become active before it runs.
    SetEnabled(false);
}

bool StateNode::IsStateActive() const {
    StateMachine* m = machine_.Get();
    if (!m || !m->IsRunning()) return false;
    return alwaysOn_ || m->IsInState(*this);
}

bool StateNode::Transition(const TransitionLink& link) {
    StateNode* target = link.target.Get();
    return target && Transition(*target);
}

bool StateNode::Transition(const StateNode& target) {
    StateMachine* m = machine_.Get();
    if (!m || !Enabled()) return false;
    State* s = m->StateOf(target);
    return s && m->Request(*s, this);
}

void StateNode::Finish() {
    if (StateMachine* m = machine_.Get()) m->NodeFinished(*this);
}

}  // namespace platform
