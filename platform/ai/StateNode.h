#pragma once
// One behaviour of a state-machine state: a component on the machine's object that the machine
// enables only while its state is active. It gets OnAwake once (when its state first becomes
// active), OnStateBegin, OnStateUpdate every frame, OnStateFixedUpdate every physics step and
// OnStateEnd with the state that follows. Its transition requests take effect at the end of the
// frame (the last request of a frame wins). A request made from OnStateEnd is accepted (its state
// is still the current one) and applies at the end of the next frame; stopping or restarting the
// machine from OnStateEnd ends the state there and enters nothing else.
//
// A request from a node whose state is not active is ignored: a node that is not running (a skill
// waiting to be used) enters its state through the machine (RequestTransition, GoToStateWith), not
// through its own Transition(). Always-on nodes (listeners such as a damage receiver belong to a
// machine without being tied to its current state) are the exception: their requests always count,
// but they belong to no state, so they get no OnAwake, OnStateBegin, OnStateUpdate,
// OnStateFixedUpdate or OnStateEnd; they use the component's own Awake and Update.

#include "platform/core/Component.h"

namespace platform {

class State;
class StateMachine;
class StateNode;

// A template-set link to the state that holds `target`.
struct TransitionLink {
    Ref<StateNode> target;
    TransitionLink() = default;
    TransitionLink(StateNode* node) : target(node) {}  // NOLINT: links are assigned from nodes
    explicit operator bool() const { return static_cast<bool>(target); }
};

class StateNode : public Component {
public:
    StateNode();

    virtual void OnAwake() {}
    virtual void OnStateBegin() {}
    virtual void OnStateUpdate() {}
    virtual void OnStateFixedUpdate() {}
    // `next` is the state being entered (the same state on a re-entry), nullptr when the machine stops.
    virtual void OnStateEnd(const State* next) { (void)next; }

    StateMachine* Machine() const { return machine_.Get(); }
    State* OwnState() const { return state_; }
    bool IsAlwaysOn() const { return alwaysOn_; }
    // The node's state is the machine's current state (always-on nodes: the machine is running).
    bool IsStateActive() const;

    // Asks the machine to move to the state that holds `target` at the end of the frame. False when
    // the request is ignored: no machine, the target is not in it, or this node's state is not active.
    bool Transition(const TransitionLink& link);
    bool Transition(const StateNode& target);
    // Tells the machine that this node's work is done: its state's finish links fire.
    void Finish();

private:
    friend class State;
    friend class StateMachine;
    Ref<StateMachine> machine_;
    State* state_ = nullptr;
    bool alwaysOn_ = false;
    bool nodeAwoken_ = false;
};

}  // namespace platform
