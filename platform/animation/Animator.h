#pragma once
// Plays an AnimatorController on its object: each layer is in one state (or blending from one
// state into the next), advances it by the frame's scaled or real time times the animator's and the
// state's speed, takes the first transition whose conditions hold (transitions from any state
// first, then the state's own, in the order they were added), writes the clips' property curves,
// and hands the clips' events to every component of the object through OnAnimationEvent (disabled
// components included, as the events are meant for handlers by name; a handler that should only
// act in its state checks that itself). Triggers stay set until a transition consumes them or they
// are reset.
//
// Play, CrossFade and CrossFadeInFixedTime take effect at the next update (Update(0) applies them
// at once); the update that applies a Play shows the state at the time asked for and moves it on
// from the next update. A state's normalised time keeps growing past 1 (looping states count
// their loops in the whole part). A disabled animator stands still; when it is enabled again it
// starts over in its default states with default parameters unless keepStateOnDisable is set.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>
#include "platform/animation/AnimationTriggerTarget.h"

#include "platform/animation/AnimationEvent.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace platform {

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at the state's speed
    float speed = 1;
    bool loop = false;
    const std::string* name = nullptr;
    const std::string* layerName = nullptr;

    // The state's name, or "Layer.State".
    bool IsName(std::string_view stateName) const;
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;
};

class Animator : public Component, public AnimationTriggerTarget {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    static int StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    UpdateMode GetUpdateMode() const { return updateMode_; }
    void SetUpdateMode(UpdateMode mode) { updateMode_ = mode; }
    bool keepStateOnDisable = false;

    // ---- parameters (an unknown name or a parameter of another type logs a warning once) ----
    // Also what a button's animated look drives.
    void SetTrigger(std::string_view name) override;
    void ResetTrigger(std::string_view name) override;
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // ---- states ----
    // layer -1: the first layer that has the state. Without a normalised time, a state that is
    // already playing goes on where it is and another one starts at 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into the state over a fraction of the current state's length, or over seconds.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = 0);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedOffset = 0);
    // Advances by dt seconds (before the animator's speed). Also works while disabled.
    void Update(float dt);

    bool HasState(int layer, int stateHash) const;
    bool HasState(int layer, std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being blended into; an empty info (hash 0) when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    int LayerCount() const { return static_cast<int>(layers_.size()); }
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static constexpr float kKeepTime = -1e30f;

private:
    struct Request {
        int state = -1;
        bool crossFade = false;
        double time = 0;      // normalised start (a play) or offset (a cross-fade); kKeepTime: keep
        double duration = 0;  // of a cross-fade
        bool fixed = true;    // the duration in seconds, else a fraction of the current state's length
    };
    struct Layer {
        int current = -1;
        double time = 0;
        bool fresh = true;  // an event exactly at `time` still has to be raised
        int next = -1;
        double nextTime = 0;
        bool nextFresh = true;
        double blendElapsed = 0;
        double blendDuration = 0;
        std::optional<Request> pending;
        float weight = 1;
    };
    // One animated property of one object, shared by the curves of every state that drive it.
    struct Binding {
        std::string path;
        std::string property;
        int kind = 0;  // see Animator.cpp
        Ref<GameObject> object;
        Ref<Component> receiver;  // the Animatable that took the property
        bool resolved = false;
        bool missing = false;
    };

    const AnimatorState& StateAt(int layer, int index) const;
    // The info of a state of a layer at a normalised time; an empty info for no state (-1).
    AnimatorStateInfo StateInfo(int layer, int state, double time) const;
    void ResetLayers();
    void ResetParameters();
    int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
    // The layer (and state there) a request names; layer -1 is the first layer with the state.
    bool Find(std::string_view state, int hash, int& layer, int& index) const;
    void Enqueue(int layer, int state, const Request& r);
    bool ApplyRequest(int li);  // true for a Play (the layer does not advance in that update)
    void Advance(int li, double dt);
    void CheckTransitions(int li, double before, double after);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void StartTransition(int li, const AnimatorTransition& t);
    void Sample();
    void SampleState(int li, int state, double time, std::vector<float>& out, std::vector<char>& set);
    void Write(Binding& b, float value);
    void Dispatch();
    void WarnOnce(const std::string& key, const std::string& text) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<float> values_;  // parameter values (bools and triggers as 0 or 1)
    std::vector<Binding> bindings_;
    // curveBindings_[layer][state][curve] = index into bindings_
    std::vector<std::vector<std::vector<int>>> curveBindings_;
    std::vector<float> sampled_, blendFrom_, blendTo_;
    std::vector<char> sampledSet_, blendFromSet_, blendToSet_;
    std::vector<AnimationEvent> events_;
    float speed_ = 1;
    UpdateMode updateMode_ = UpdateMode::Normal;
    bool resetOnEnable_ = false;
    bool updating_ = false;
    mutable std::unordered_set<std::string> warned_;
};

}  // namespace platform
