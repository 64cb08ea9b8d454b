/*
 * Plays the states of an AnimatorController, layer by layer, and writes the resulting curve values
 * to objects. Play and CrossFade only leave a request on a layer; Update applies it or advances
 * time, checks transitions, samples the curves of all layers into one set of values, writes those
 * and finally sends the collected clip events. SetController must come first, because it builds
 * the tables that link each curve to its binding and fills the layers and parameter values.
 * Parameters of every type share one array of floats, which transitions read and whose triggers
 * they clear.
 */
#include "platform/animation/Animator.h"

#include <cmath>
#include <unordered_map>

#include "platform/animation/Animatable.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

// Says which transform component a binding drives; kAnimatable stands for every other property
// name, which Write offers to the object's components.
enum Kind {
    kAnimatable = 0,
    kPositionX,
    kPositionY,
    kPositionZ,
    kScaleX,
    kScaleY,
    kScaleZ,
    kEulerX,
    kEulerY,
    kEulerZ,
};

int KindOf(std::string_view property) {
    static const std::unordered_map<std::string_view, int> kinds = {
        {"localPosition.x", kPositionX}, {"localPosition.y", kPositionY}, {"localPosition.z", kPositionZ},
        {"localScale.x", kScaleX},       {"localScale.y", kScaleY},       {"localScale.z", kScaleZ},
        {"localEulerAngles.x", kEulerX}, {"localEulerAngles.y", kEulerY}, {"localEulerAngles.z", kEulerZ},
    };
    auto it = kinds.find(property);
    return it == kinds.end() ? kAnimatable : it->second;
}

// Seconds of one pass of a state.
double StateLength(const AnimatorState& s) {
    // The sign only gives the direction, so a 2 second clip at speed -0.5 lasts 4 seconds. A speed
    // near zero would make the division blow up, so the clip's own length is used.
    double speed = std::fabs(s.speed);
    return speed > 1e-6 ? s.clip->Length() / speed : s.clip->Length();
}

// Whether an advance of a state from `before` to `after` reaches a transition's exit time.
bool ExitReached(const AnimatorTransition& t, bool loop, double before, double after) {
    if (!t.hasExitTime) return true;
    double e = t.exitTime;
    // Without looping, or with an exit time of 1 or more, the exit stays reached once the time has
    // passed it.
    if (!loop || e >= 1) return after >= e;
    // In a loop the exit is reached again in each pass, in the step that crosses it. With exit
    // time 0.75, a step from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0, so it
    // fires. A step of no length never does.
    return after > before && std::floor(after - e) > std::floor(before - e);
}

void Mark(std::vector<float>& values, std::vector<char>& set, int index, float v) {
    values[index] = v;
    set[index] = 1;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    if (!name) return false;
    if (*name == stateName) return true;
    if (!layerName) return false;
    // Accepts "Layer.State" as well. The length is checked first, so the index of the dot is in
    // range and the two parts can't overlap: "Base" and "Idle" need exactly 9 characters with the
    // dot at index 4.
    return stateName.size() == layerName->size() + 1 + name->size() && stateName.starts_with(*layerName) &&
           stateName[layerName->size()] == '.' && stateName.ends_with(*name);
}

// FNV-1a over the bytes, in 32 bits with unsigned wrap-around. Reading them as unsigned char keeps
// bytes above 127 from being sign-extended, which would change the hash.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// ---------------------------------------------------------------- life cycle

void Animator::Awake() {
    GetWorld().Service<AnimatorSystem>().Register(this);
}

void Animator::OnEnable() {
    // The reset happens on enabling, not on disabling, so the state can still be read in between.
    // Parameters set and states requested while disabled are lost here unless keepStateOnDisable
    // was set.
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        ResetLayers();
        ResetParameters();
    }
}

void Animator::OnDisable() {
    resetOnEnable_ = !keepStateOnDisable;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Validation comes before any member changes, so an exception from it would leave the previous
    // controller in place.
    if (controller) controller->Validate();
    controller_ = std::move(controller);
    bindings_.clear();
    curveBindings_.clear();
    warned_.clear();
    if (!controller_) {
        layers_.clear();
        values_.clear();
        return;
    }
    // Curves with the same path and property share one binding across all states and layers, which
    // is what lets Sample blend them by index.
    std::unordered_map<std::string, int> index;
    const auto& layers = controller_->Layers();
    curveBindings_.resize(layers.size());
    for (size_t li = 0; li < layers.size(); ++li) {
        curveBindings_[li].resize(layers[li].states.size());
        for (size_t si = 0; si < layers[li].states.size(); ++si) {
            for (const auto& c : layers[li].states[si].clip->Curves()) {
                // The separator keeps pairs apart that would otherwise join to the same text, such
                // as "ab" + "c" and "a" + "bc".
                std::string key = c.path + '\x1f' + c.property;
                auto [it, added] = index.emplace(key, static_cast<int>(bindings_.size()));
                if (added) {
                    Binding b;
                    b.path = c.path;
                    b.property = c.property;
                    b.kind = KindOf(c.property);
                    bindings_.push_back(std::move(b));
                }
                // The indices are stored in the order of the clip's curves; SampleState pairs them
                // by position.
                curveBindings_[li][si].push_back(it->second);
            }
        }
    }
    ResetLayers();
    ResetParameters();
}

void Animator::ResetLayers() {
    if (!controller_) return;
    const auto& layers = controller_->Layers();
    // Starting from a blank Layer also drops a pending request and a running blend.
    layers_.assign(layers.size(), Layer{});
    for (size_t li = 0; li < layers.size(); ++li) {
        layers_[li].current = layers[li].defaultState;
        // The bottom layer always has full weight, whatever its defaultWeight says; SetLayerWeight
        // refuses to change it too.
        layers_[li].weight = li == 0 ? 1.0f : layers[li].defaultWeight;
    }
}

void Animator::ResetParameters() {
    if (!controller_) return;
    const auto& params = controller_->Parameters();
    values_.assign(params.size(), 0.0f);
    for (size_t i = 0; i < params.size(); ++i) {
        switch (params[i].type) {
            case AnimatorParameterType::Float:
                values_[i] = params[i].defaultFloat;
                break;
            case AnimatorParameterType::Int:
                values_[i] = static_cast<float>(params[i].defaultInt);
                break;
            case AnimatorParameterType::Bool:
                values_[i] = params[i].defaultBool ? 1.0f : 0.0f;
                break;
            case AnimatorParameterType::Trigger:
                values_[i] = 0;
                break;
        }
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& text) const {
    // insert reports whether the key is new, so a lookup that fails every frame logs once.
    // SetController empties the set.
    if (warned_.insert(key).second) Log::Warning(text, GetGameObject().Name());
}

// ---------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) {
        WarnOnce("param:" + std::string(name),
                 "Animator parameter '" + std::string(name) + "' does not exist");
        return -1;
    }
    // A parameter of the wrong type is treated like a missing one: setters do nothing, getters
    // return zero or false.
    if (controller_->Parameters()[i].type != type) {
        WarnOnce("type:" + std::string(name),
                 "Animator parameter '" + std::string(name) + "' is of another type");
        return -1;
    }
    return i;
}

// The trigger stays set until a transition that uses it starts, ResetTrigger clears it or the
// parameters are reset.
void Animator::SetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0) values_[i] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    if (i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetInt(std::string_view name, int value) {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    // Ints are held as floats, which are exact for magnitudes up to 16777216.
    if (i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInt(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    if (i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}

// ---------------------------------------------------------------- requests

const AnimatorState& Animator::StateAt(int layer, int index) const {
    return controller_->Layers()[layer].states[index];
}

bool Animator::Find(std::string_view state, int hash, int& layer, int& index) const {
    if (!controller_) return false;
    // An empty name means a search by hash, so callers that search by name must turn empty names
    // away first.
    auto lookup = [&](int l) {
        return state.empty() ? controller_->FindStateByHash(l, hash) : controller_->FindState(l, state);
    };
    if (layer >= 0) {
        index = lookup(layer);
    } else {
        // A negative layer searches from the bottom up and hands the first layer with a match back
        // through `layer`. The loop runs only while index is negative, so callers pass it in as
        // -1.
        for (int l = 0; l < controller_->LayerCount() && index < 0; ++l)
            if ((index = lookup(l)) >= 0) layer = l;
    }
    if (index >= 0) return true;
    std::string what(state);
    if (state.empty()) what.append("#").append(std::to_string(hash));
    WarnOnce("state:" + what, "Animator state '" + what + "' could not be found");
    return false;
}

// Each layer holds one request, so a later call before the next Update replaces the earlier one.
void Animator::Enqueue(int layer, int state, const Request& r) {
    if (layer < 0 || layer >= LayerCount()) return;
    Request copy = r;
    copy.state = state;
    layers_[layer].pending = copy;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    if (state.empty() || !Find(state, 0, layer, index)) return;
    Enqueue(layer, index, Request{.state = index, .time = normalizedTime});
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int index = -1;
    if (!Find({}, stateHash, layer, index)) return;
    Enqueue(layer, index, Request{.state = index, .time = normalizedTime});
}

// The duration is a fraction of the current state's length. It is turned into seconds only when
// the request is applied, as the current state may differ by then.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
    int index = -1;
    if (state.empty() || !Find(state, 0, layer, index)) return;
    Enqueue(layer, index,
            Request{.state = index,
                    .crossFade = true,
                    .time = normalizedOffset,
                    .duration = normalizedDuration,
                    .fixed = false});
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedOffset) {
    int index = -1;
    if (state.empty() || !Find(state, 0, layer, index)) return;
    Enqueue(
        layer, index,
        Request{
            .state = index, .crossFade = true, .time = normalizedOffset, .duration = seconds, .fixed = true});
}

// Returns true only when Play moved the layer to another state or time; Update then shows that
// time without advancing it. A cross-fade returns false, so it already advances in the same
// update.
bool Animator::ApplyRequest(int li) {
    Layer& L = layers_[li];
    if (!L.pending) return false;
    Request r = *L.pending;
    L.pending.reset();
    // Times at or below kKeepTime mean that the caller gave no start time.
    bool keep = r.time <= kKeepTime;
    if (!r.crossFade) {
        // Playing the current state without a time lets it run on, though a blend in progress is
        // still dropped below.
        bool goesOn = keep && r.state == L.current;
        if (!goesOn) {
            L.current = r.state;
            L.time = keep ? 0.0 : r.time;
            L.fresh = true;
        }
        L.next = -1;
        return !goesOn;
    }
    // A cross-fade during a blend starts from that blend's target, which becomes the current state
    // at its own time. This comes before the duration is worked out, since that uses the current
    // state's length.
    if (L.next >= 0) {
        L.current = L.next;
        L.time = L.nextTime;
        L.fresh = L.nextFresh;
        L.next = -1;
    }
    // A relative duration of 0.25 on a state lasting 2 seconds gives a blend of 0.5 seconds.
    double duration = r.fixed ? r.duration : r.duration * StateLength(StateAt(li, L.current));
    double offset = keep || !std::isfinite(r.time) ? 0.0 : r.time;
    // Written as a negation so that NaN, like zero and negative durations, switches at once.
    if (!(duration > 0)) {
        L.current = r.state;
        L.time = offset;
        L.fresh = true;
        return false;
    }
    L.next = r.state;
    L.nextTime = offset;
    L.nextFresh = true;
    L.blendElapsed = 0;
    L.blendDuration = duration;
    return false;
}

// ---------------------------------------------------------------- advancing

void Animator::Update(float dt) {
    // updating_ stops a property setter called from Sample from starting a second update inside
    // this one.
    if (!controller_ || updating_) return;
    if (!std::isfinite(dt)) dt = 0;
    updating_ = true;
    for (int li = 0; li < LayerCount(); ++li) {
        // A state played at a normalised time shows exactly that time in this update (code that
        // drives an animation by hand, frame by frame, sees the pose it asked for).
        if (ApplyRequest(li))
            CheckTransitions(li, layers_[li].time, layers_[li].time);
        else
            Advance(li, dt);
    }
    Sample();
    // Cleared before the events go out, so a handler may call Update itself. Dispatch comes last
    // because a handler may also destroy this animator; no member may be used after it.
    updating_ = false;
    Dispatch();
}

void Animator::Advance(int li, double dt) {
    Layer& L = layers_[li];
    if (L.current < 0) return;
    const AnimatorState& st = StateAt(li, L.current);
    double before = L.time;
    // Time counts passes of the clip: half a second at speed 1 on a 2 second clip adds 0.25.
    L.time += dt * speed_ * st.speed / st.clip->Length();
    // Only forward play raises events. While the time stands still or runs backwards, fresh stays
    // set, so an event exactly at the starting point can still be raised later.
    if (L.time > before) {
        st.clip->CollectEvents(before, L.time, L.fresh, events_);
        L.fresh = false;
    }
    // During a blend both states move on and both raise their events.
    if (L.next >= 0) {
        const AnimatorState& nx = StateAt(li, L.next);
        double nb = L.nextTime;
        L.nextTime += dt * speed_ * nx.speed / nx.clip->Length();
        if (L.nextTime > nb) {
            nx.clip->CollectEvents(nb, L.nextTime, L.nextFresh, events_);
            L.nextFresh = false;
        }
        // The absolute speed lets a blend finish even when the animator plays backwards; at speed
        // 0 the blend waits.
        L.blendElapsed += dt * std::fabs(speed_);
        if (L.blendElapsed >= L.blendDuration) {
            L.current = L.next;
            L.time = L.nextTime;
            L.fresh = L.nextFresh;
            L.next = -1;
        }
        return;  // no new transition while blending, nor in the frame a blend ends
    }
    CheckTransitions(li, before, L.time);
}

// All conditions must hold, and a transition without conditions passes, leaving only its exit time
// to decide.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        float v = values_[c.parameterIndex];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::CheckTransitions(int li, double before, double after) {
    Layer& L = layers_[li];
    const AnimatorLayer& layer = controller_->Layers()[li];
    const AnimatorState& st = layer.states[L.current];
    bool loop = st.clip->Loop();
    // Transitions from any state come before the state's own, and in each list the first match
    // wins, so their order is their priority.
    for (const auto& t : layer.anyStateTransitions) {
        // Without this, an any-state transition whose condition stays true would keep restarting
        // its own destination.
        if (t.destinationIndex == L.current && !t.canTransitionToSelf) continue;
        if (ExitReached(t, loop, before, after) && ConditionsHold(t)) return StartTransition(li, t);
    }
    for (const auto& t : st.transitions)
        if (ExitReached(t, loop, before, after) && ConditionsHold(t)) return StartTransition(li, t);
}

void Animator::StartTransition(int li, const AnimatorTransition& t) {
    Layer& L = layers_[li];
    // Triggers are used up only by the transition that is taken. Layers share the values and run
    // in order, so a trigger taken by a lower layer is already cleared for those above it in the
    // same update.
    for (const auto& c : t.conditions)
        if (controller_->Parameters()[c.parameterIndex].type == AnimatorParameterType::Trigger)
            values_[c.parameterIndex] = 0;
    double duration = t.fixedDuration ? t.duration : t.duration * StateLength(StateAt(li, L.current));
    // A transition without a duration switches at once, and the Sample of this update shows the
    // new state at its offset.
    if (!(duration > 0)) {
        L.current = t.destinationIndex;
        L.time = t.offset;
        L.fresh = true;
        return;
    }
    // The current state stays in charge during the blend; Advance puts the next one in its place
    // when the duration is up.
    L.next = t.destinationIndex;
    L.nextTime = t.offset;
    L.nextFresh = true;
    L.blendElapsed = 0;
    L.blendDuration = duration;
}

// ---------------------------------------------------------------- curves

void Animator::SampleState(int li, int state, double time, std::vector<float>& out, std::vector<char>& set) {
    const AnimationClip& clip = *StateAt(li, state).clip;
    const auto& curves = clip.Curves();
    if (curves.empty()) return;
    float t = clip.ClipTime(time);
    const auto& slots = curveBindings_[li][state];
    // Marks the slots this state drives. If two curves of a clip share a slot, the later one wins.
    for (size_t i = 0; i < curves.size(); ++i) Mark(out, set, slots[i], curves[i].curve.Evaluate(t));
}

// Works in three stages: blends the current and next state in each layer, folds the layers
// together from the bottom up, then finds the bound objects and writes to them. The set flags tell
// a driven value of 0 from a property that nothing drives.
void Animator::Sample() {
    const size_t n = bindings_.size();
    if (n == 0) return;
    sampled_.assign(n, 0.0f);
    sampledSet_.assign(n, 0);
    for (int li = 0; li < LayerCount(); ++li) {
        Layer& L = layers_[li];
        if (L.current < 0) continue;
        blendFrom_.assign(n, 0.0f);
        blendFromSet_.assign(n, 0);
        SampleState(li, L.current, L.time, blendFrom_, blendFromSet_);
        if (L.next >= 0) {
            blendTo_.assign(n, 0.0f);
            blendToSet_.assign(n, 0);
            SampleState(li, L.next, L.nextTime, blendTo_, blendToSet_);
            float w = L.blendDuration > 0
                          ? static_cast<float>(std::min(1.0, L.blendElapsed / L.blendDuration))
                          : 1.0f;
            // A property only one side drives takes that side's value.
            for (size_t b = 0; b < n; ++b) {
                // With 0.1 of 0.4 seconds elapsed w is 0.25, so a value going from 0 to 10 reads
                // 2.5.
                if (blendFromSet_[b] && blendToSet_[b])
                    blendFrom_[b] += (blendTo_[b] - blendFrom_[b]) * w;
                else if (blendToSet_[b])
                    Mark(blendFrom_, blendFromSet_, static_cast<int>(b), blendTo_[b]);
            }
        }
        for (size_t b = 0; b < n; ++b) {
            if (!blendFromSet_[b]) continue;
            // The first layer to drive a property sets it in full, whatever its weight, as there
            // is nothing below to mix with. Above that the weight mixes: 2 below and 6 here at
            // weight 0.5 give 4.
            if (!sampledSet_[b] || L.weight >= 1)
                Mark(sampled_, sampledSet_, static_cast<int>(b), blendFrom_[b]);
            else
                sampled_[b] += (blendFrom_[b] - sampled_[b]) * L.weight;
        }
    }

    // Transform values are gathered per object so that each transform is written once.
    struct Pending {
        Transform* t;
        Vec3 pos, scale, euler;
        bool hasPos = false, hasScale = false, hasEuler = false;
    };
    std::vector<Pending> pending;
    for (size_t b = 0; b < n; ++b) {
        if (!sampledSet_[b]) continue;
        Binding& bind = bindings_[b];
        // The path is looked up once, at the first value to write. An object not found then is not
        // searched for again until SetController rebuilds the bindings.
        if (!bind.resolved) {
            bind.resolved = true;
            GameObject* go = bind.path.empty() ? &GetGameObject() : GetGameObject().Find(bind.path);
            if (!go) {
                bind.missing = true;
                WarnOnce("path:" + bind.path, "Animated object '" + bind.path + "' was not found");
            }
            bind.object = go;
        }
        if (bind.missing) continue;
        GameObject* go = bind.object.Get();
        // The object was found earlier but is gone now, so its values are dropped without a
        // warning.
        if (!go) continue;
        if (bind.kind == kAnimatable) {
            Write(bind, sampled_[b]);
            continue;
        }
        Transform* t = &go->GetTransform();
        auto it = std::find_if(pending.begin(), pending.end(), [t](const Pending& p) { return p.t == t; });
        if (it == pending.end()) {
            // Starts from the transform's present values, so an axis without a curve keeps its
            // value when the whole vector is written.
            pending.push_back({t, t->LocalPosition(), t->LocalScale(), t->LocalEulerAngles()});
            it = pending.end() - 1;
        }
        float v = sampled_[b];
        switch (bind.kind) {
            case kPositionX:
                it->pos.x = v, it->hasPos = true;
                break;
            case kPositionY:
                it->pos.y = v, it->hasPos = true;
                break;
            case kPositionZ:
                it->pos.z = v, it->hasPos = true;
                break;
            case kScaleX:
                it->scale.x = v, it->hasScale = true;
                break;
            case kScaleY:
                it->scale.y = v, it->hasScale = true;
                break;
            case kScaleZ:
                it->scale.z = v, it->hasScale = true;
                break;
            case kEulerX:
                it->euler.x = v, it->hasEuler = true;
                break;
            case kEulerY:
                it->euler.y = v, it->hasEuler = true;
                break;
            case kEulerZ:
                it->euler.z = v, it->hasEuler = true;
                break;
            default:
                break;
        }
    }
    for (auto& p : pending) {
        // Only the groups that some curve drives are written, which leaves the others to game
        // code.
        if (p.hasPos) p.t->SetLocalPosition(p.pos);
        if (p.hasScale) p.t->SetLocalScale(p.scale);
        if (p.hasEuler) p.t->SetLocalEulerAngles(p.euler);
    }
}

void Animator::Write(Binding& b, float value) {
    // The component that accepted the property before gets it directly. If it is gone, the
    // reference yields null and the search below runs again.
    if (Component* r = b.receiver.Get()) {
        if (auto* a = dynamic_cast<Animatable*>(r)) a->SetAnimatedProperty(b.property, value);
        return;
    }
    // The components are asked in turn, and the first to accept the property becomes its receiver.
    for (Animatable* a : b.object->GetComponents<Animatable>()) {
        if (a->SetAnimatedProperty(b.property, value)) {
            b.receiver = dynamic_cast<Component*>(a);
            return;
        }
    }
    // With no taker the binding counts as missing, so Sample skips it from now on.
    b.missing = true;
    WarnOnce("prop:" + b.path + "/" + b.property,
             "No component of '" + b.object->Name() + "' has the animated property '" + b.property + "'");
}

// ---------------------------------------------------------------- events

void Animator::Dispatch() {
    if (events_.empty()) return;
    std::vector<AnimationEvent> events;
    // The list is moved out first, so events collected by an Update called from a handler go into
    // a fresh list and don't disturb this loop.
    events.swap(events_);
    Ref<Animator> self(this);
    GameObject& go = GetGameObject();
    for (const auto& e : events) {
        // Receivers are gathered anew for each event, as references: a handler may add or destroy
        // components, which would break a loop over the live list. A component added during one
        // event receives the next.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : go.Components()) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            // A handler may have destroyed this animator; the remaining events are then dropped
            // before any member is touched.
            if (!self) return;
            Component* c = r.Get();
            if (!c || c->DestroyRequested()) continue;
            GetWorld().Guarded(*c, "OnAnimationEvent", [&] { c->OnAnimationEvent(e); });
        }
    }
}

// ---------------------------------------------------------------- queries

bool Animator::HasState(int layer, int stateHash) const {
    return controller_ && controller_->FindStateByHash(layer, stateHash) >= 0;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ && controller_->FindState(layer, state) >= 0;
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, double time) const {
    AnimatorStateInfo info;
    // A negative index means no state, as when no blend is running, and gives the default info.
    if (state < 0) return info;
    const AnimatorState& st = StateAt(layer, state);
    info.shortNameHash = st.nameHash;
    info.fullPathHash = st.fullPathHash;
    info.normalizedTime = static_cast<float>(time);
    info.length = static_cast<float>(StateLength(st));
    info.speed = st.speed;
    info.loop = st.clip->Loop();
    // These point into the controller's own strings, so the info must not be used after that
    // controller is gone.
    info.name = &st.name;
    info.layerName = &controller_->Layers()[layer].name;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return StateInfo(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return StateInfo(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && layers_[layer].next >= 0;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || layer >= LayerCount() || layers_[layer].current < 0) return out;
    const Layer& L = layers_[layer];
    float w = 1;
    if (L.next >= 0 && L.blendDuration > 0)
        w = 1.0f - static_cast<float>(std::min(1.0, L.blendElapsed / L.blendDuration));
    // Lists only the current state's clip, even during a blend, when its weight falls from 1
    // towards 0. The clip still belongs to the state.
    out.push_back({StateAt(layer, L.current).clip.get(), w});
    return out;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Weights are limited to 0 to 1; the bottom layer and unknown layers are ignored.
    if (layer > 0 && layer < LayerCount()) layers_[layer].weight = Mathf::Clamp01(weight);
}

}  // namespace platform
