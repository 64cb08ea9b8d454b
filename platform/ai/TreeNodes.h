#pragma once
// The inner nodes of a behaviour tree and the functions that build trees in a few readable lines:
//
// clang-format off
//   tree->SetRoot(bt::Selector(
//       bt::Guard(*inRange, bt::AbortMode::LowerPriority, bt::Action(*attack)),
//       bt::Sequence(bt::Action(*find), bt::Action(*chase)))
//       .With(*lookAtEnemy));
// clang-format on
//
// Conditional aborts of a decorator: Self re-checks the condition every tick while its branch runs
// and fails the branch (aborting what runs in it) once it is false; LowerPriority re-checks it while
// a later sibling of the same composite runs and, once it turns true, aborts that sibling and runs
// the guarded branch instead; Both does the two.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ai/BehaviourNodes.h"

namespace platform {

class World;

namespace bt {

enum class AbortMode { None, Self, LowerPriority, Both };

// Parallel: RequireAll succeeds when every child succeeded and fails at the first failure;
// RequireOne succeeds at the first success and fails when every child failed.
enum class ParallelPolicy { RequireAll, RequireOne };

struct TickContext {
    World& world;
    float deltaTime;
    // The tree's count of stops and starts, and its value when the tick began: a node called during
    // the tick may stop or restart the tree, which has then ended every running node already.
    const uint64_t* restarts = nullptr;
    uint64_t restartsAtStart = 0;
    bool Interrupted() const { return restarts && *restarts != restartsAtStart; }
};

class TreeNode {
public:
    virtual ~TreeNode() = default;
    virtual NodeStatus Tick(TickContext& ctx) = 0;
    // Ends the node and everything running below it (actions get OnEnd(true)).
    virtual void Abort(TickContext& ctx) = 0;
    // Binds the node components to the tree and gives them OnAwake, once.
    virtual void Wake(TickContext& ctx, BehaviourTree& tree) = 0;
    bool Running() const { return running_; }

protected:
    bool running_ = false;
};

class ActionLeaf final : public TreeNode {
public:
    explicit ActionLeaf(ActionNode& action) : action_(&action) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;
    void Wake(TickContext& ctx, BehaviourTree& tree) override;

private:
    Ref<ActionNode> action_;
};

class DecoratorBranch final : public TreeNode {
public:
    DecoratorBranch(DecoratorNode& decorator, AbortMode mode, std::unique_ptr<TreeNode> child)
        : decorator_(&decorator), mode_(mode), child_(std::move(child)) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;
    void Wake(TickContext& ctx, BehaviourTree& tree) override;
    bool ObservesLowerPriority() const {
        return mode_ == AbortMode::LowerPriority || mode_ == AbortMode::Both;
    }
    // While a later sibling runs: true once the condition has turned true.
    bool LowerPriorityAbortDue(TickContext& ctx);
    // The abort has fired: the branch starts on the next tick without asking the condition again
    // (a condition drawn afresh, like a coin flip, is drawn once).
    void EnterOnFiredCondition() { entering_ = true; }
    // The branch has just finished: what the condition says now is what a later change is measured
    // against (so a branch that ends while its condition still holds is not restarted at once).
    void RefreshBaseline(TickContext& ctx) {
        if (lastCondition_) Check(ctx);
    }

private:
    bool Check(TickContext& ctx);
    Ref<DecoratorNode> decorator_;
    AbortMode mode_;
    std::unique_ptr<TreeNode> child_;
    bool lastCondition_ = false;
    bool entering_ = false;
};

class ServiceSlot {
public:
    explicit ServiceSlot(ServiceNode& service) : service_(&service) {}
    void Begin(TickContext& ctx);
    void Update(TickContext& ctx);
    void End(TickContext& ctx);
    void Wake(TickContext& ctx, BehaviourTree& tree);

private:
    Ref<ServiceNode> service_;
    float elapsed_ = 0;
};

class Composite : public TreeNode {
public:
    void AddChild(std::unique_ptr<TreeNode> child) { children_.push_back(std::move(child)); }
    void AddService(ServiceNode& service) { services_.emplace_back(service); }
    void Wake(TickContext& ctx, BehaviourTree& tree) override;

protected:
    // Each stops at a service that stopped or restarted the tree.
    void BeginServices(TickContext& ctx);
    void UpdateServices(TickContext& ctx);
    void EndServices(TickContext& ctx);
    std::vector<std::unique_ptr<TreeNode>> children_;
    std::vector<ServiceSlot> services_;
};

// Sequence (runs children in order until one fails) and selector (until one succeeds).
class SequenceOrSelector final : public Composite {
public:
    explicit SequenceOrSelector(bool selector) : selector_(selector) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;

private:
    NodeStatus Finish(TickContext& ctx, NodeStatus s);
    bool selector_;
    size_t current_ = 0;
};

class ParallelNode final : public Composite {
public:
    explicit ParallelNode(ParallelPolicy policy) : policy_(policy) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;

private:
    NodeStatus Finish(TickContext& ctx, NodeStatus s);
    ParallelPolicy policy_;
    std::vector<NodeStatus> status_;
};

class InverterNode final : public TreeNode {
public:
    explicit InverterNode(std::unique_ptr<TreeNode> child) : child_(std::move(child)) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;
    void Wake(TickContext& ctx, BehaviourTree& tree) override { child_->Wake(ctx, tree); }

private:
    std::unique_ptr<TreeNode> child_;
};

// Runs its child `times` times (0: for ever), starting it again on the tick after it finished, and
// then succeeds.
class RepeatNode final : public TreeNode {
public:
    RepeatNode(int times, std::unique_ptr<TreeNode> child) : times_(times), child_(std::move(child)) {}
    NodeStatus Tick(TickContext& ctx) override;
    void Abort(TickContext& ctx) override;
    void Wake(TickContext& ctx, BehaviourTree& tree) override { child_->Wake(ctx, tree); }

private:
    int times_;
    int done_ = 0;
    std::unique_ptr<TreeNode> child_;
};

// ---- building ----

// A node under construction; composites take services with With().
class Node {
public:
    explicit Node(std::unique_ptr<TreeNode> n) : node_(std::move(n)) {}
    Node(Node&&) noexcept = default;
    Node& operator=(Node&&) noexcept = default;

    Node&& With(ServiceNode& service) &&;
    std::unique_ptr<TreeNode> Release() && { return std::move(node_); }

private:
    std::unique_ptr<TreeNode> node_;
};

Node Action(ActionNode& action);
Node Guard(DecoratorNode& decorator, AbortMode mode, Node child);
inline Node Guard(DecoratorNode& decorator, Node child) {
    return Guard(decorator, AbortMode::None, std::move(child));
}
Node Invert(Node child);
Node Repeat(int times, Node child);
Node Sequence(std::vector<Node> children);
Node Selector(std::vector<Node> children);
Node Parallel(ParallelPolicy policy, std::vector<Node> children);

template <class... N>
Node Sequence(Node first, N&&... rest) {
    std::vector<Node> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<N>(rest)), ...);
    return Sequence(std::move(v));
}
template <class... N>
Node Selector(Node first, N&&... rest) {
    std::vector<Node> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<N>(rest)), ...);
    return Selector(std::move(v));
}
template <class... N>
Node Parallel(ParallelPolicy policy, Node first, N&&... rest) {
    std::vector<Node> v;
    v.push_back(std::move(first));
    (v.push_back(std::forward<N>(rest)), ...);
    return Parallel(policy, std::move(v));
}

}  // namespace bt
}  // namespace platform
