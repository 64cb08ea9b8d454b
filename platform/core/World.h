#pragma once
// One game world: scenes and their objects, the clocks, randomness, the services and the frame loop.
// Tests create a fresh World per test; nothing survives it. World::Current() is the world being
// stepped or the most recently created one (the engine-style static accessors read it).
//
// One frame, in order:
//   1 activation of a scene whose load completed
//   2 Start of enabled components that have not started (creation order)
//   3 physics steps while the accumulated scaled time holds one (at most 8): FixedUpdate, routines
//     waiting for the physics step, then the PhysicsStep systems (the physics world and its contacts)
//   4 Input systems (input snapshot)
//   5 Update
//   6 routines (next frame, seconds, real seconds, frames, predicates), then Routines systems
//   7 Animate systems (animators, tweens)
//   8 LateUpdate
//   9 Draw systems
//  10 routines waiting for the end of the frame, EndOfFrame systems (state-machine transitions),
//     deferred destruction, then a scene load requested this frame starts

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/GameObject.h"
#include "platform/core/GameTime.h"
#include "platform/core/Guarded.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

namespace platform {

enum class FramePhase { PhysicsStep, Input, Routines, Animate, Draw, EndOfFrame };

struct WorldOptions {
    uint64_t seed = 0x7468'6f72'6e76'616cull;
    std::string dataFolder;       // persistent data folder; empty: chosen from the environment
    std::string resourcesFolder;  // packaged resources; empty: beside the executable
};

class World {
public:
    static constexpr double kHeadlessFrame = 1.0 / 60.0;
    static constexpr int kMaxPhysicsStepsPerFrame = 8;

    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    // ---- objects ----
    // A new active root object in the active scene, or a child of the parent.
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Destroys an object (with its children) or a component at the end of the frame, after
    // `delaySeconds` of scaled time.
    void Destroy(Object* target, float delaySeconds = 0);
    void Destroy(GameObject& target, float delaySeconds = 0) {
        Destroy(static_cast<Object*>(&target), delaySeconds);
    }
    void DontDestroyOnLoad(GameObject& root);
    // First active object by name (or path "a/b") in any loaded scene.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    Resources& GetResources() { return resources_; }
    SceneManager& Scenes() { return scenes_; }
    RoutineScheduler& Routines() { return routines_; }
    GameTime& GetTime() { return time_; }
    const GameTime& GetTime() const { return time_; }
    Clock& GetClock() { return clock_; }
    Random& GetRandom() { return random_; }
    // The persistent data folder, opened (created and locked for this world) on first use; fails with
    // DataFolderError when it cannot be used, for instance while another world holds it.
    const std::string& DataFolder() {
        dataFolder_.Open();
        return dataFolder_.Path();
    }

    // Templates (shortcut of GetResources()).
    GameObject* Instantiate(Template& t, GameObject* parent = nullptr) {
        return resources_.Instantiate(t, parent);
    }
    GameObject* Instantiate(Template& t, GameObject* parent, Vec3 position) {
        return resources_.Instantiate(t, parent, position);
    }

    // ---- services: one instance of a type per world, created on first use, destroyed with the world
    // (in reverse order of creation, after every object) ----
    template <class T>
    T& Service();
    template <class T>
    T* TryService() const;
    template <class T>
    void SetService(std::unique_ptr<T> service);

    // ---- frame loop ----
    using SystemId = int;
    SystemId AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(SystemId id);

    void Step(double realDeltaSeconds);
    void RunFrames(int frames, double frameSeconds = kHeadlessFrame);
    void RunFor(double seconds, double frameSeconds = kHeadlessFrame);
    // Steps until the predicate holds (checked before each frame); false when the timeout passed first.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds,
                  double frameSeconds = kHeadlessFrame);
    bool InFrame() const { return inFrame_; }

    // Runs a callable as a life-cycle call would: failures are logged with the object's name.
    template <class F>
    void Guarded(const Object& who, const char* what, F&& f);

    // Builders of templates and scenes run inside a construction: objects created meanwhile awake
    // only when the outermost construction ends, so builders can set editor values first.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Resources;

    struct System {
        SystemId id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
    };
    struct DelayedDestroy {
        Object* target;
        std::shared_ptr<detail::Life> life;
        double dueTime;  // scaled time
    };

    void RunSystems(FramePhase phase);
    void RunStarts();
    void RunPhysicsSteps();
    template <class Call>
    void RunComponentList(std::vector<Component*>& list, Call call);
    void ProcessDestroy();
    void CompactLists();

    // Component bookkeeping used by GameObject.
    void OnComponentAttached(Component& c, GameObject& owner);
    void Activate(Component& c);    // Awake if needed, OnEnable if enabled
    void Deactivate(Component& c);  // OnDisable if it had OnEnable
    void OnObjectCreated(GameObject& go);
    void ActivateTree(GameObject& go);
    void DeactivateTree(GameObject& go);
    void DestroyNow(std::vector<Object*> targets);
    void CollectForDestroy(GameObject& go, std::vector<GameObject*>& objects);
    void DestroyObjectsNow(std::vector<std::unique_ptr<GameObject>> owned);
    std::unique_ptr<GameObject> Detach(GameObject& go);
    void AttachRoot(std::unique_ptr<GameObject> go, Scene& scene);
    template <class T>
    void CollectOfType(const GameObject& go, bool includeInactive, std::vector<T*>& out) const;

    World* previous_;
    GameTime time_;
    Clock clock_;
    Random random_;
    // Declared before everything it outlives: the lock is given back only after the services (the
    // preferences' last write among them) are gone.
    platform::DataFolder dataFolder_;
    RoutineScheduler routines_;
    Resources resources_;
    SceneManager scenes_;

    std::vector<System> systems_;
    SystemId nextSystemId_ = 1;

    std::vector<Component*> startList_;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Component*> lateList_;
    bool listsDirty_ = false;

    std::vector<DelayedDestroy> destroyQueue_;
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;
    double physicsAccumulator_ = 0;
    bool inFrame_ = false;
    bool tearingDown_ = false;

    std::vector<std::type_index> serviceOrder_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

// Engine-style shortcuts to the current world's clocks.
namespace Time {
inline float DeltaTime() {
    return World::Current().GetTime().DeltaTime();
}
inline float UnscaledDeltaTime() {
    return World::Current().GetTime().UnscaledDeltaTime();
}
inline double Time() {
    return World::Current().GetTime().Time();
}
inline double UnscaledTime() {
    return World::Current().GetTime().UnscaledTime();
}
inline double RealtimeSinceStartup() {
    return World::Current().GetTime().RealtimeSinceStartup();
}
inline float FixedDeltaTime() {
    return World::Current().GetTime().FixedDeltaTime();
}
inline float TimeScale() {
    return World::Current().GetTime().TimeScale();
}
inline void SetTimeScale(float s) {
    World::Current().GetTime().SetTimeScale(s);
}
inline int64_t FrameCount() {
    return World::Current().GetTime().FrameCount();
}
}  // namespace Time

// ---- template implementations ----

template <class T>
T& World::Service() {
    auto key = std::type_index(typeid(T));
    auto it = services_.find(key);
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    std::shared_ptr<T> created;
    if constexpr (std::is_constructible_v<T, World&>)
        created = std::make_shared<T>(*this);
    else
        created = std::make_shared<T>();
    T& ref = *created;
    services_[key] = std::move(created);
    serviceOrder_.push_back(key);
    return ref;
}

template <class T>
T* World::TryService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
void World::SetService(std::unique_ptr<T> service) {
    auto key = std::type_index(typeid(T));
    if (!services_.count(key)) serviceOrder_.push_back(key);
    services_[key] = std::shared_ptr<T>(std::move(service));
}

template <class F>
void World::Guarded(const Object& who, const char* what, F&& f) {
    RunGuarded(what, who.Name(), std::forward<F>(f));
}

template <class T>
void World::CollectOfType(const GameObject& go, bool includeInactive, std::vector<T*>& out) const {
    for (auto* t : go.GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : const_cast<SceneManager&>(scenes_).LoadedScenes())
        for (auto& root : s->roots_) CollectOfType<T>(*root, includeInactive, out);
    for (auto& root : scenes_.persistent_->roots_) CollectOfType<T>(*root, includeInactive, out);
    return out;
}

}  // namespace platform
