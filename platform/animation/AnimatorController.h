#pragma once
// The state machine an Animator plays, built in code once per template and shared by every copy:
// layers of states (each playing an animation clip at a speed), parameters (trigger, bool, int,
// float) and transitions from a state or from any state, taken when their conditions hold (and,
// with an exit time, once the state has played that far), blending over a fixed or normalised
// duration. Finish building a controller before giving it to an animator.
//
// clang-format off
//   auto c = std::make_shared<AnimatorController>();
//   c->AddTrigger("Attack");
//   c->AddState("Idle", 1.0f, true);
//   c->AddState("Attack", 0.6f, false).clip->AddEvent(0.5f, "OnAttack");
//   c->AddAnyStateTransition("Attack").If("Attack");
//   c->AddTransition("Attack", "Idle").ExitTime(1.0f).Duration(0.1f);
// clang-format on

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool true or trigger set
    IfNot,     // bool false
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int other than the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved when an animator takes the controller
};

class AnimatorTransition {
public:
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state
    float duration = 0;               // blend time
    bool fixedDuration = true;        // seconds; otherwise a fraction of the source state's length
    float offset = 0;                 // normalised time the destination starts at
    bool canTransitionToSelf = true;  // transitions from any state only
    int destinationIndex = -1;        // resolved when an animator takes the controller

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float value, bool fixed = true);
    AnimatorTransition& Offset(float normalizedTime);
    AnimatorTransition& ToSelf(bool allowed);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
    std::deque<AnimatorTransition> transitions;
    int nameHash = 0;
    int fullPathHash = 0;  // of "Layer.State", set when an animator takes the controller

    AnimatorState& Speed(float value) {
        speed = value;
        return *this;
    }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::deque<AnimatorState> states;
    int defaultState = 0;
    std::deque<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
public:
    // Starts with one layer, "Base Layer".
    AnimatorController();

    // Adding a parameter twice keeps the first; a name of another type is refused (invalid_argument).
    void AddFloat(std::string name, float defaultValue = 0);
    void AddInt(std::string name, int defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);

    int AddLayer(std::string name, float weight = 1);
    // A state playing a new clip of the state's name. The first state of a layer is its default.
    AnimatorState& AddState(std::string name, float lengthSeconds, bool loop, int layer = 0);
    AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> clip, int layer = 0);
    AnimatorTransition& AddTransition(std::string_view from, std::string to, int layer = 0);
    AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);
    void SetDefaultState(std::string_view name, int layer = 0);

    const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
    const std::deque<AnimatorLayer>& Layers() const { return layers_; }
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    int FindStateByHash(int layer, int hash) const;

    // Checks every transition and condition and resolves their indices; throws std::invalid_argument
    // naming what is wrong. Animators call it when they take the controller.
    void Validate() const;

private:
    AnimatorLayer& Layer(int layer);
    AnimatorState& State(int layer, std::string_view name);
    void AddParameter(AnimatorParameter p);

    std::vector<AnimatorParameter> parameters_;
    // Resolution of names into indices writes into the transitions; it is part of taking the
    // controller, not of its contents.
    mutable std::deque<AnimatorLayer> layers_;
};

}  // namespace platform
