#pragma once
// A state machine component: states, each holding its node components (on the same object) and its
// outgoing links (a condition checked every frame, or a node's finish). Requests apply at the end
// of the frame, the last request of a frame winning; re-entering the current state is allowed. An
// object may carry several machines. The machine enters its entry state when it starts and can be
// stopped, started again (from the entry state) and sent to the state holding a node type.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ai/StateNode.h"
#include "platform/core/Component.h"

namespace platform {

class State {
public:
    State(StateMachine& machine, std::string name) : machine_(machine), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    StateMachine& Machine() const { return machine_; }
    const std::vector<Ref<StateNode>>& Nodes() const { return nodes_; }
    bool Holds(const StateNode& node) const;
    template <class T>
    T* Node() const {
        for (auto& n : nodes_)
            if (auto* t = dynamic_cast<T*>(n.Get())) return t;
        return nullptr;
    }

    State& AddNode(StateNode& node);
    // Requests `target` every frame the condition holds (checked after the nodes' updates).
    State& AddLink(State& target, std::function<bool()> condition);
    // Requests `target` when one of this state's nodes calls Finish().
    State& AddFinishLink(State& target);

private:
    friend class StateMachine;
    struct Link {
        State* target;
        std::function<bool()> condition;  // empty: a finish link
    };
    StateMachine& machine_;
    std::string name_;
    std::vector<Ref<StateNode>> nodes_;
    std::vector<Link> links_;
};

class StateMachine : public Component {
public:
    StateMachine();
    ~StateMachine() override;

    // The first state added is the entry state unless another is set.
    template <class... Nodes>
    State& AddState(std::string name, Nodes*... nodes) {
        State& s = NewState(std::move(name));
        (s.AddNode(*nodes), ...);
        return s;
    }
    void SetEntryState(State& state) { entry_ = &state; }
    State* EntryState() const { return entry_; }
    // A node of the machine without a state of its own: always enabled, its requests always count.
    void AddAlwaysOnNode(StateNode& node);

    State* FindState(std::string_view name) const;
    State* StateOf(const StateNode& node) const;
    template <class T>
    State* StateWith() const {
        for (auto& s : states_)
            if (s->Node<T>()) return s.get();
        return nullptr;
    }
    const std::vector<std::unique_ptr<State>>& States() const { return states_; }

    State* CurrentState() const { return current_; }
    bool IsInState(const StateNode& node) const { return current_ && current_->Holds(node); }
    bool IsRunning() const { return running_; }
    // The state a request of this frame will move to, if any.
    State* PendingState() const { return pending_; }

    // Ends the current state (OnStateEnd with nullptr) and stops: no updates, requests ignored.
    void StopBehaviour();
    // Starts (again) in the entry state, at once.
    void StartBehaviour();

    // A request from outside the machine's nodes (always counted while the machine runs).
    bool RequestTransition(State& target);
    bool RequestTransition(const StateNode& targetNode);
    // Requests the state that holds a node of type T.
    template <class T>
    bool GoToStateWith() {
        State* s = StateWith<T>();
        return s && RequestTransition(*s);
    }

    // Applies this frame's request now (the end-of-frame step calls it).
    void ApplyPendingTransition();

    void Update() override;
    void FixedUpdate() override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    friend class StateNode;
    State& NewState(std::string name);
    bool Accepts(const StateNode* from) const;
    bool Request(State& target, const StateNode* from);
    void Enter(State& target);
    void NodeFinished(const StateNode& node);

    std::vector<std::unique_ptr<State>> states_;
    std::vector<Ref<StateNode>> alwaysOn_;
    State* entry_ = nullptr;
    State* current_ = nullptr;
    State* pending_ = nullptr;
    uint64_t changes_ = 0;     // grows with every state entered and every stop
    State* ending_ = nullptr;  // the state whose end steps are running, and how many nodes have begun theirs
    size_t endedNodes_ = 0;
    bool running_ = false;
    bool stoppedByCode_ = false;
};

}  // namespace platform
