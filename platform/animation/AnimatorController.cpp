/*
 * Builds and checks the state graph that an Animator plays: parameters, layers, their states and
 * the transitions between them. States get their clip and name hash as they are added, while
 * transitions and their conditions hold only names at first, so they can be declared before the
 * states and parameters they refer to. Validate is the closing step: it turns those names into
 * indices, fills in the full path hashes and throws on the first thing that does not fit. Anything
 * added or renamed later needs another Validate before its indices can be relied on.
 */
#include "platform/animation/AnimatorController.h"

#include <stdexcept>

#include "platform/animation/Animator.h"

namespace platform {

namespace {
// Used only for the error text of Validate. The "?" after the switch is reached only by a value
// outside the listed modes.
std::string ModeName(AnimatorConditionMode m) {
    switch (m) {
        case AnimatorConditionMode::If:
            return "If";
        case AnimatorConditionMode::IfNot:
            return "IfNot";
        case AnimatorConditionMode::Greater:
            return "Greater";
        case AnimatorConditionMode::Less:
            return "Less";
        case AnimatorConditionMode::Equals:
            return "Equals";
        case AnimatorConditionMode::NotEqual:
            return "NotEqual";
    }
    return "?";
}

// Decides which comparisons a parameter type allows. A trigger can only be tested with If, and
// exact comparison is limited to ints: Greater on a float passes, Equals on a float is refused. A
// mode outside the list fits nothing.
bool ModeFits(AnimatorConditionMode m, AnimatorParameterType t) {
    switch (m) {
        case AnimatorConditionMode::If:
            return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot:
            return t == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return t == AnimatorParameterType::Float || t == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return t == AnimatorParameterType::Int;
    }
    return false;
}
}  // namespace

// Like the other condition builders, this appends, so chained calls collect several conditions on
// one transition. The parameter name is not looked up here; a misspelt one surfaces in Validate.
AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
// The int is kept as a float, the common threshold type of all conditions. That is exact for
// magnitudes up to 16,777,216.
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    conditions.push_back({AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    conditions.push_back({AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}
// Sets a single value rather than appending, so a second call replaces the first. The flag is kept
// apart from the time, so an exit time of 0 still counts as one and satisfies Validate for a
// transition without conditions.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float value, bool fixed) {
    duration = value;
    fixedDuration = fixed;
    return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
    offset = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// Layer 0 therefore exists from the start, and the first AddLayer call by a user returns 1.
AnimatorController::AnimatorController() {
    AddLayer("Base Layer");
}

// Adding a name again with the same type is harmless and keeps the first default: an int added
// with 3 and then with 5 still starts at 3. Parameters are only ever appended here, so indices
// already resolved stay correct.
void AnimatorController::AddParameter(AnimatorParameter p) {
    if (p.name.empty()) throw std::invalid_argument("Animator parameter needs a name");
    int existing = FindParameter(p.name);
    if (existing >= 0) {
        if (parameters_[existing].type != p.type)
            throw std::invalid_argument("Animator parameter \"" + p.name +
                                        "\" already exists with another type");
        return;
    }
    parameters_.push_back(std::move(p));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddTrigger(std::string name) {
    AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

int AnimatorController::AddLayer(std::string name, float weight) {
    AnimatorLayer l;
    l.name = std::move(name);
    l.defaultWeight = weight;
    layers_.push_back(std::move(l));
    return static_cast<int>(layers_.size()) - 1;
}

AnimatorLayer& AnimatorController::Layer(int layer) {
    if (layer < 0 || layer >= LayerCount())
        throw std::invalid_argument("Animator controller has no layer " + std::to_string(layer));
    return layers_[layer];
}

// Throws for an unknown layer or state, where FindState returns -1 for both.
AnimatorState& AnimatorController::State(int layer, std::string_view name) {
    auto& l = Layer(layer);
    for (auto& s : l.states)
        if (s.name == name) return s;
    throw std::invalid_argument("Animator controller has no state \"" + std::string(name) + "\" on layer " +
                                l.name);
}

// The clip takes a copy of the name in its own statement before the name is moved on, so both the
// clip and the state end up with it.
AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, bool loop, int layer) {
    auto clip = std::make_shared<AnimationClip>(name, lengthSeconds, loop);
    return AddState(std::move(name), std::move(clip), layer);
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> clip,
                                            int layer) {
    // Fetching the layer first makes a bad layer index throw here; FindState would only answer -1,
    // which would look like a free name.
    auto& l = Layer(layer);
    if (name.empty()) throw std::invalid_argument("Animator state needs a name");
    if (!clip) throw std::invalid_argument("Animator state \"" + name + "\" needs a clip");
    if (FindState(layer, name) >= 0)
        throw std::invalid_argument("Animator state \"" + name + "\" exists already on layer " + l.name);
    AnimatorState s;
    // The hash has to be taken before the name is moved into the state.
    s.nameHash = Animator::StringToHash(name);
    s.name = std::move(name);
    s.clip = std::move(clip);
    l.states.push_back(std::move(s));
    return l.states.back();
}

// The source state must already exist, but the destination is stored unchecked, so two states can
// point at each other whichever is added first. Position in the list matters, as the animator
// tries transitions in the order they were added.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from, std::string to, int layer) {
    auto& s = State(layer, from);
    AnimatorTransition t;
    t.destination = std::move(to);
    s.transitions.push_back(std::move(t));
    return s.transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    auto& l = Layer(layer);
    AnimatorTransition t;
    t.destination = std::move(to);
    l.anyStateTransitions.push_back(std::move(t));
    return l.anyStateTransitions.back();
}

void AnimatorController::SetDefaultState(std::string_view name, int layer) {
    // A bad layer also gives -1 here, so it is reported as a missing state and the Layer call
    // below cannot throw.
    int index = FindState(layer, name);
    if (index < 0)
        throw std::invalid_argument("Animator controller has no state \"" + std::string(name) +
                                    "\" to start in");
    Layer(layer).defaultState = index;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Matches the hash of the bare state name, which AddState sets, so it works before Validate; a
// "Layer.State" hash is not compared. The earliest match wins.
int AnimatorController::FindStateByHash(int layer, int hash) const {
    if (layer < 0 || layer >= LayerCount()) return -1;
    const auto& states = layers_[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

// Although const, it writes the resolved indices and hashes into the layers. It stops at the first
// error, leaving what was resolved before that in place.
void AnimatorController::Validate() const {
    for (int li = 0; li < LayerCount(); ++li) {
        AnimatorLayer& l = layers_[li];
        if (l.states.empty()) throw std::invalid_argument("Animator layer \"" + l.name + "\" has no state");
        auto check = [&](AnimatorTransition& t, const std::string& from) {
            std::string where = "transition " + from + " -> " + t.destination + " on layer " + l.name;
            t.destinationIndex = FindState(li, t.destination);
            if (t.destinationIndex < 0)
                throw std::invalid_argument("Animator " + where + ": no such destination");
            // With neither a condition nor an exit time, nothing would say when the transition
            // should be taken.
            if (!t.hasExitTime && t.conditions.empty())
                throw std::invalid_argument("Animator " + where + " needs a condition or an exit time");
            for (auto& c : t.conditions) {
                c.parameterIndex = FindParameter(c.parameter);
                if (c.parameterIndex < 0)
                    throw std::invalid_argument("Animator " + where + ": no parameter \"" + c.parameter +
                                                "\"");
                // Must follow the index check above, since a -1 would read outside the parameters.
                if (!ModeFits(c.mode, parameters_[c.parameterIndex].type))
                    throw std::invalid_argument("Animator " + where + ": " + ModeName(c.mode) +
                                                " does not fit parameter \"" + c.parameter + "\"");
            }
        };
        for (auto& s : l.states) {
            // Joined with a dot to match the "Layer.State" form: state "Run" on the first layer
            // hashes "Base Layer.Run".
            s.fullPathHash = Animator::StringToHash(l.name + "." + s.name);
            for (auto& t : s.transitions) check(t, s.name);
        }
        // These have no source state, so "Any State" stands in for its name in error messages.
        for (auto& t : l.anyStateTransitions) check(t, "Any State");
    }
}

}  // namespace platform
