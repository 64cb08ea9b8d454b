/*
 * Implements the nodes of a behaviour tree: leaves that run actions, decorator branches,
 * composites with services, inverters and repeaters. A parent ticks its children and acts on their
 * status, so one call on the root walks down to whatever is running. Node callbacks may stop or
 * restart the tree, so ticks ask ctx.Interrupted() as they go and return early, leaving alone what
 * the stop has already ended. Abort does nothing on a node that is not running. The functions at
 * the end build the tree.
 */
#include "platform/ai/TreeNodes.h"

#include <utility>

#include "platform/ai/BehaviourTree.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform::bt {
namespace {

// A failing node call is logged with the object's name; the node then counts as failed.
template <class F>
bool Call(TickContext& ctx, const Component& who, const char* what, F&& f) {
    // Set only after f returns, so a call that fails midway reports false.
    bool ok = false;
    ctx.world.Guarded(who, what, [&] {
        f();
        ok = true;
    });
    return ok;
}

}  // namespace

// ---------------------------------------------------------------- action

NodeStatus ActionLeaf::Tick(TickContext& ctx) {
    ActionNode* a = action_.Get();
    if (!a) {
        running_ = false;
        return NodeStatus::Failure;
    }
    NodeStatus s = NodeStatus::Failure;
    bool ok = true;
    if (!running_) {
        // Marked running before OnStart, so a stop called from OnStart still reaches Abort and
        // gives the action its OnEnd(true).
        running_ = a->running_ = true;
        ok = Call(ctx, *a, "OnStart", [&] { a->OnStart(); });
        if (ctx.Interrupted()) return NodeStatus::Failure;  // ended by the stop already
    }
    if (ok && !Call(ctx, *a, "OnExecute", [&] { s = a->OnExecute(); })) s = NodeStatus::Failure;
    if (ctx.Interrupted()) return NodeStatus::Failure;
    if (!ok) s = NodeStatus::Failure;
    if (s != NodeStatus::Running) {
        // Cleared before OnEnd, so a stop called there does not end the action twice.
        running_ = a->running_ = false;
        Call(ctx, *a, "OnEnd", [&] { a->OnEnd(false); });
    }
    return s;
}

void ActionLeaf::Abort(TickContext& ctx) {
    if (!running_) return;
    running_ = false;
    if (ActionNode* a = action_.Get()) {
        a->running_ = false;
        Call(ctx, *a, "OnEnd", [&] { a->OnEnd(true); });
    }
}

void ActionLeaf::Wake(TickContext& ctx, BehaviourTree& tree) {
    ActionNode* a = action_.Get();
    if (!a) return;
    a->tree_ = &tree;
    // The tree reference is renewed on each wake, but OnAwake runs once in the component's life,
    // even if it is later put under a new root.
    if (a->nodeAwoken_) return;
    a->nodeAwoken_ = true;
    Call(ctx, *a, "OnAwake", [&] { a->OnAwake(); });
}

// ---------------------------------------------------------------- decorator

bool DecoratorBranch::Check(TickContext& ctx) {
    DecoratorNode* d = decorator_.Get();
    bool c = false;
    if (d) Call(ctx, *d, "Condition", [&] { c = d->Condition(); });
    lastCondition_ = c;
    return c;
}

NodeStatus DecoratorBranch::Tick(TickContext& ctx) {
    DecoratorNode* d = decorator_.Get();
    bool entering = std::exchange(entering_, false);
    if (!running_) {
        if (d) Call(ctx, *d, "OnStart", [&] { d->OnStart(); });
        if (ctx.Interrupted()) return NodeStatus::Failure;
        // When the parent enters on a condition that has just fired, Check is skipped: a second
        // call could give another answer.
        bool enter = entering || Check(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
        if (!enter) {
            if (d) Call(ctx, *d, "OnEnd", [&] { d->OnEnd(); });
            return NodeStatus::Failure;
        }
        running_ = true;
    } else if (mode_ == AbortMode::Self || mode_ == AbortMode::Both) {
        bool holds = Check(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
        if (!holds) {
            Abort(ctx);
            return NodeStatus::Failure;
        }
    }
    NodeStatus s = child_->Tick(ctx);
    if (ctx.Interrupted()) return NodeStatus::Failure;
    if (s != NodeStatus::Running) {
        running_ = false;
        if (d) Call(ctx, *d, "OnEnd", [&] { d->OnEnd(); });
    }
    return s;
}

bool DecoratorBranch::LowerPriorityAbortDue(TickContext& ctx) {
    // Read before Check overwrites it, so only a change from false to true counts: false, true,
    // true is due at the second check and not at the third.
    bool before = lastCondition_;
    return Check(ctx) && !before;
}

void DecoratorBranch::Abort(TickContext& ctx) {
    // Not running from here on: a stop called by an OnEnd below does not end this branch twice.
    if (!running_) return;
    running_ = false;
    child_->Abort(ctx);
    if (DecoratorNode* d = decorator_.Get()) Call(ctx, *d, "OnEnd", [&] { d->OnEnd(); });
}

void DecoratorBranch::Wake(TickContext& ctx, BehaviourTree& tree) {
    if (DecoratorNode* d = decorator_.Get()) {
        d->tree_ = &tree;
        if (!d->nodeAwoken_) {
            d->nodeAwoken_ = true;
            Call(ctx, *d, "OnAwake", [&] { d->OnAwake(); });
        }
    }
    child_->Wake(ctx, tree);
}

// ---------------------------------------------------------------- services

void ServiceSlot::Begin(TickContext& ctx) {
    ServiceNode* s = service_.Get();
    if (!s) return;
    elapsed_ = 0;
    Call(ctx, *s, "OnStart", [&] { s->OnStart(); });
    Call(ctx, *s, "OnUpdate", [&] { s->OnUpdate(); });
}

void ServiceSlot::Update(TickContext& ctx) {
    ServiceNode* s = service_.Get();
    if (!s) return;
    if (s->interval > 0) {
        elapsed_ += ctx.deltaTime;
        // The small tolerance keeps float rounding from delaying an update by a tick. With an
        // interval of 0.5 and ticks of 0.2, the third tick reaches 0.6, updates and carries 0.1
        // over; a single tick of 1.2 leaves 0.7, which is dropped to 0.
        if (elapsed_ + 1e-6f < s->interval) return;
        elapsed_ -= s->interval;
        if (elapsed_ >= s->interval) elapsed_ = 0;  // a long frame does not queue up updates
    }
    Call(ctx, *s, "OnUpdate", [&] { s->OnUpdate(); });
}

void ServiceSlot::End(TickContext& ctx) {
    if (ServiceNode* s = service_.Get()) Call(ctx, *s, "OnEnd", [&] { s->OnEnd(); });
}

void ServiceSlot::Wake(TickContext& ctx, BehaviourTree& tree) {
    ServiceNode* s = service_.Get();
    if (!s) return;
    s->tree_ = &tree;
    if (s->nodeAwoken_) return;
    s->nodeAwoken_ = true;
    Call(ctx, *s, "OnAwake", [&] { s->OnAwake(); });
}

// ---------------------------------------------------------------- composites

void Composite::Wake(TickContext& ctx, BehaviourTree& tree) {
    // There is no interrupt check here: the tree marks itself awoken before this walk, so a walk
    // cut short would leave later nodes without OnAwake.
    for (auto& s : services_) s.Wake(ctx, tree);
    for (auto& c : children_) c->Wake(ctx, tree);
}

void Composite::BeginServices(TickContext& ctx) {
    for (auto& s : services_) {
        s.Begin(ctx);
        if (ctx.Interrupted()) return;
    }
}
void Composite::UpdateServices(TickContext& ctx) {
    for (auto& s : services_) {
        s.Update(ctx);
        if (ctx.Interrupted()) return;
    }
}
void Composite::EndServices(TickContext& ctx) {
    for (auto& s : services_) s.End(ctx);
}

NodeStatus SequenceOrSelector::Finish(TickContext& ctx, NodeStatus s) {
    running_ = false;
    EndServices(ctx);
    return s;
}

NodeStatus SequenceOrSelector::Tick(TickContext& ctx) {
    if (!running_) {
        running_ = true;
        current_ = 0;
        BeginServices(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
    } else {
        // Services run before the guards are tested, so a value they write can switch branches in
        // the same tick.
        UpdateServices(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
        // A higher-priority branch whose condition has turned true takes over.
        for (size_t i = 0; i < current_ && i < children_.size(); ++i) {
            // Only direct children that are decorator branches are watched; a guard deeper down is
            // not seen from here.
            auto* guard = dynamic_cast<DecoratorBranch*>(children_[i].get());
            if (!guard || !guard->ObservesLowerPriority()) continue;
            bool due = guard->LowerPriorityAbortDue(ctx);
            if (ctx.Interrupted()) return NodeStatus::Failure;
            if (!due) continue;
            // The running child ends before current_ moves. If child 2 runs and the guard at 0
            // fires, child 2 is aborted and child 0 is ticked below in this same tick; should it
            // fail in a selector, child 1 is tried next.
            children_[current_]->Abort(ctx);
            if (ctx.Interrupted()) return NodeStatus::Failure;
            current_ = i;
            guard->EnterOnFiredCondition();
            break;
        }
    }
    while (current_ < children_.size()) {
        NodeStatus s = children_[current_]->Tick(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
        if (s == NodeStatus::Running) return s;
        if (selector_ ? s == NodeStatus::Success : s == NodeStatus::Failure) return Finish(ctx, s);
        if (auto* guard = dynamic_cast<DecoratorBranch*>(children_[current_].get());
            guard && guard->ObservesLowerPriority()) {
            // The branch is now behind current_ and is watched from the next tick on, so the value
            // to compare with is taken afresh; the old one may date from its entry.
            guard->RefreshBaseline(ctx);
            if (ctx.Interrupted()) return NodeStatus::Failure;
        }
        ++current_;
    }
    // Without children this is reached on the first tick: an empty sequence succeeds and an empty
    // selector fails.
    return Finish(ctx, selector_ ? NodeStatus::Failure : NodeStatus::Success);
}

void SequenceOrSelector::Abort(TickContext& ctx) {
    if (!running_) return;
    running_ = false;
    if (current_ < children_.size()) children_[current_]->Abort(ctx);
    EndServices(ctx);
}

NodeStatus ParallelNode::Finish(TickContext& ctx, NodeStatus s) {
    for (auto& c : children_) c->Abort(ctx);
    running_ = false;
    EndServices(ctx);
    return s;
}

NodeStatus ParallelNode::Tick(TickContext& ctx) {
    if (!running_) {
        running_ = true;
        // Each child's result is kept until the parallel restarts, so a finished child is not
        // ticked again while the others go on.
        status_.assign(children_.size(), NodeStatus::Running);
        BeginServices(ctx);
    } else {
        UpdateServices(ctx);
    }
    if (ctx.Interrupted()) return NodeStatus::Failure;
    size_t successes = 0, failures = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (status_[i] == NodeStatus::Running) status_[i] = children_[i]->Tick(ctx);
        if (ctx.Interrupted()) return NodeStatus::Failure;
        if (status_[i] == NodeStatus::Success) ++successes;
        if (status_[i] == NodeStatus::Failure) ++failures;
    }
    const size_t n = children_.size();
    // With one success, one failure and one child still running, RequireAll fails and the other
    // policy succeeds, and Finish aborts the third child. With no children, RequireAll succeeds at
    // once and the other policy fails.
    if (policy_ == ParallelPolicy::RequireAll) {
        if (failures > 0) return Finish(ctx, NodeStatus::Failure);
        if (successes == n) return Finish(ctx, NodeStatus::Success);
    } else {
        if (successes > 0) return Finish(ctx, NodeStatus::Success);
        if (failures == n) return Finish(ctx, NodeStatus::Failure);
    }
    return NodeStatus::Running;
}

void ParallelNode::Abort(TickContext& ctx) {
    if (!running_) return;
    running_ = false;
    for (auto& c : children_) c->Abort(ctx);
    EndServices(ctx);
}

NodeStatus InverterNode::Tick(TickContext& ctx) {
    running_ = true;
    NodeStatus s = child_->Tick(ctx);
    if (ctx.Interrupted()) return NodeStatus::Failure;
    if (s == NodeStatus::Running) return s;
    running_ = false;
    return s == NodeStatus::Success ? NodeStatus::Failure : NodeStatus::Success;
}

void InverterNode::Abort(TickContext& ctx) {
    if (!running_) return;
    running_ = false;
    child_->Abort(ctx);
}

NodeStatus RepeatNode::Tick(TickContext& ctx) {
    if (!running_) {
        running_ = true;
        done_ = 0;
    }
    NodeStatus s = child_->Tick(ctx);
    if (ctx.Interrupted()) return NodeStatus::Failure;
    if (s == NodeStatus::Running) return s;
    // Success and failure both count as a run. A finished child starts again on the next tick, not
    // in this one, so a child that ends at once with times_ 3 gives Running, Running, Success;
    // times_ 0 sets no limit.
    ++done_;
    if (times_ > 0 && done_ >= times_) {
        running_ = false;
        return NodeStatus::Success;
    }
    return NodeStatus::Running;
}

void RepeatNode::Abort(TickContext& ctx) {
    if (!running_) return;
    running_ = false;
    child_->Abort(ctx);
}

// ---------------------------------------------------------------- building

Node&& Node::With(ServiceNode& service) && {
    // Other node kinds do not take services, so the service is logged and left out, and the node
    // comes back unchanged.
    if (auto* c = dynamic_cast<Composite*>(node_.get()))
        c->AddService(service);
    else
        Log::Error("A service belongs on a sequence, selector or parallel", service.Name());
    return std::move(*this);
}

Node Action(ActionNode& action) {
    return Node(std::make_unique<ActionLeaf>(action));
}

Node Guard(DecoratorNode& decorator, AbortMode mode, Node child) {
    return Node(std::make_unique<DecoratorBranch>(decorator, mode, std::move(child).Release()));
}

Node Invert(Node child) {
    return Node(std::make_unique<InverterNode>(std::move(child).Release()));
}

Node Repeat(int times, Node child) {
    // A negative count becomes 0, which repeats until aborted.
    return Node(std::make_unique<RepeatNode>(times < 0 ? 0 : times, std::move(child).Release()));
}

namespace {
Node Fill(std::unique_ptr<Composite> c, std::vector<Node> children) {
    // The order of the children is their priority in a selector and their run order in a sequence.
    for (auto& n : children) c->AddChild(std::move(n).Release());
    return Node(std::move(c));
}
}  // namespace

Node Sequence(std::vector<Node> children) {
    return Fill(std::make_unique<SequenceOrSelector>(false), std::move(children));
}
Node Selector(std::vector<Node> children) {
    return Fill(std::make_unique<SequenceOrSelector>(true), std::move(children));
}
Node Parallel(ParallelPolicy policy, std::vector<Node> children) {
    return Fill(std::make_unique<ParallelNode>(policy), std::move(children));
}

}  // namespace platform::bt
