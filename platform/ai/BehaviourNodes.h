#pragma once
// The node kinds a behaviour tree is built from. Each is a component on the tree's object, so its
// position, facing and routines are the agent's.
//   ActionNode     OnAwake once, OnStart when entered, OnExecute every tick (the start and the first
//                  execution happen in the same tick), OnEnd(aborted) when it stops running
//   DecoratorNode  a condition guarding one branch: OnStart each time the branch starts, Condition,
//                  OnEnd when the branch ends
//   ServiceNode    beside a running composite: OnStart, OnUpdate every tick or every `interval`
//                  seconds of game time, OnEnd

#include "platform/core/Component.h"

namespace platform {

class BehaviourTree;

enum class NodeStatus { Running, Success, Failure };

namespace bt {
class ActionLeaf;
class DecoratorBranch;
class ServiceSlot;
}  // namespace bt

class ActionNode : public Component {
public:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual NodeStatus OnExecute() = 0;
    virtual void OnEnd(bool aborted) { (void)aborted; }

    bool IsRunning() const { return running_; }
    BehaviourTree* Tree() const { return tree_.Get(); }

private:
    friend class bt::ActionLeaf;
    friend class BehaviourTree;
    Ref<BehaviourTree> tree_;
    bool running_ = false;
    bool nodeAwoken_ = false;
};

class DecoratorNode : public Component {
public:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual bool Condition() = 0;
    virtual void OnEnd() {}

    BehaviourTree* Tree() const { return tree_.Get(); }

private:
    friend class bt::DecoratorBranch;
    friend class BehaviourTree;
    Ref<BehaviourTree> tree_;
    bool nodeAwoken_ = false;
};

class ServiceNode : public Component {
public:
    // Seconds of game time between updates; 0 updates every tick.
    float interval = 0;

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnEnd() {}

    BehaviourTree* Tree() const { return tree_.Get(); }

private:
    friend class bt::ServiceSlot;
    friend class BehaviourTree;
    Ref<BehaviourTree> tree_;
    bool nodeAwoken_ = false;
};

}  // namespace platform
