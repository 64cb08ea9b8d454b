/*
 * Builds and tears down a world, drives its frames and takes objects and components through their
 * life cycle. Flags on each component record which calls it has had, while the start and per-frame
 * lists hold raw pointers to components that the object tree owns. Destroy only queues a target;
 * ProcessDestroy later passes due ones to DestroyNow, which makes the last calls, marks them dead,
 * purges the lists and then frees the memory. Step makes its world current for the length of a
 * frame, so static accessors used in callbacks reach the right one.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/services/Paths.h"

namespace platform {
namespace {
World* g_current = nullptr;

// Survivors keep their relative order, which the creation order of Start and the per-frame calls
// depends on.
template <class T>
void EraseIf(std::vector<T>& v, auto pred) {
    v.erase(std::remove_if(v.begin(), v.end(), pred), v.end());
}
}  // namespace

World::World(WorldOptions options)
    : previous_(g_current),
      clock_(time_),
      random_(options.seed),
      dataFolder_(platform::DataFolder::Choose(options.dataFolder)),
      routines_(*this),
      resources_(*this),
      scenes_(*this) {
    resources_.SetFolder(options.resourcesFolder.empty() ? Paths::ExecutableFolder()
                                                         : options.resourcesFolder);
    g_current = this;
}

World::~World() {
    // Callbacks run during teardown may ask for World::Current(), so this world is current until
    // the end, even if another one was before.
    World* saved = g_current;
    g_current = this;
    tearingDown_ = true;
    routines_.StopAll();
    scenes_.DestroyAll();
    // Stops routines started while the scenes were being destroyed, before the services go.
    routines_.StopAll();
    // Services go in reverse order of creation.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
    // If this world was the current one, the world that preceded it takes over; otherwise the one
    // that was current stays so.
    g_current = saved == this ? previous_ : saved;
}

World& World::Current() {
    if (!g_current) throw std::runtime_error("No world exists");
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, GameObject* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    if (parent) {
        raw->parent_ = parent;
        // Under an inactive parent the child starts inactive, so OnComponentAttached does not
        // awaken what is added to it.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(go));
    } else {
        AttachRoot(std::move(go), *scenes_.active_);
    }
    OnObjectCreated(*raw);
    return raw;
}

void World::OnObjectCreated(GameObject& go) {
    if (Constructing()) constructed_.emplace_back(&go);
}

void World::AttachRoot(std::unique_ptr<GameObject> go, Scene& scene) {
    go->parent_ = nullptr;
    go->scene_ = &scene;
    scene.roots_.push_back(std::move(go));
}

// Hands ownership to the caller without touching components or active state. The result is null
// when the object is not in its sibling list, but parent_ and scene_ are cleared either way.
std::unique_ptr<GameObject> World::Detach(GameObject& go) {
    auto* list = go.SiblingList();
    std::unique_ptr<GameObject> owned;
    if (list) {
        for (auto it = list->begin(); it != list->end(); ++it)
            if (it->get() == &go) {
                owned = std::move(*it);
                list->erase(it);
                break;
            }
    }
    go.parent_ = nullptr;
    go.scene_ = nullptr;
    return owned;
}

// The whole tree moves with its root, whichever object in it was passed. Trees already persistent
// and trees in the prototypes scene stay where they are.
void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = object.Root();
    if (root->scene_ == scenes_.persistent_) return;
    if (root->scene_ == scenes_.prototypes_) return;
    auto owned = Detach(*root);
    if (owned) AttachRoot(std::move(owned), *scenes_.persistent_);
}

void World::Destroy(Object* target, float delaySeconds) {
    if (!target || !target->Alive()) return;
    // Only the object's own transform is refused, because the object relies on having it for its
    // whole life.
    if (auto* t = dynamic_cast<Transform*>(target); t && t == &t->GetGameObject().GetTransform()) {
        Log::Error("A Transform cannot be destroyed; destroy its object instead", target->Name());
        return;
    }
    // The life handle lets ProcessDestroy see that a target is already gone without touching the
    // pointer. A negative delay counts as zero; a delay of 2 at time 10 falls due at 12.
    destroyQueue_.push_back({target, target->LifeHandle(), time_.Time() + std::max(0.0f, delaySeconds)});
}

namespace {
// The first segment must be the name of root and the rest is looked up below it: "A/B/C" compares
// "A" and passes "B/C" to Find. Without a slash, substr with npos yields the whole path.
bool NameMatchesPath(GameObject& root, std::string_view path, GameObject*& out) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (root.Name() != first || !root.ActiveInHierarchy()) return false;
    if (slash == std::string_view::npos) {
        out = &root;
        return true;
    }
    GameObject* found = root.Find(path.substr(slash + 1));
    if (found && found->ActiveInHierarchy()) {
        out = found;
        return true;
    }
    return false;
}

// Depth first, parents before children. Every active object is tried as the start of the path, so
// a path may begin at any depth; an inactive object hides its whole subtree.
GameObject* FindInTree(GameObject& go, std::string_view path) {
    if (!go.ActiveInHierarchy()) return nullptr;
    GameObject* out = nullptr;
    if (NameMatchesPath(go, path, out)) return out;
    for (auto& c : go.Children())
        if (auto* f = FindInTree(*c, path)) return f;
    return nullptr;
}

void CollectTagged(GameObject& go, std::string_view tag, std::vector<GameObject*>& out) {
    if (!go.ActiveInHierarchy()) return;
    if (go.CompareTag(tag)) out.push_back(&go);
    for (auto& c : go.Children()) CollectTagged(*c, tag, out);
}
}  // namespace

// A leading slash is dropped and does not restrict the search to roots.
GameObject* World::Find(std::string_view nameOrPath) const {
    if (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    auto scenes = scenes_.LoadedScenes();
    // Searched last, so a match in a loaded scene wins over a persistent object of the same name.
    scenes.push_back(scenes_.persistent_);
    for (Scene* s : scenes)
        for (auto& root : s->roots_)
            if (auto* f = FindInTree(*root, nameOrPath)) return f;
    return nullptr;
}

// The first match in gathering order: loaded scenes before the persistent one, parents before
// their children.
GameObject* World::FindWithTag(std::string_view tag) const {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto scenes = scenes_.LoadedScenes();
    scenes.push_back(scenes_.persistent_);
    for (Scene* s : scenes)
        for (auto& root : s->roots_) CollectTagged(*root, tag, out);
    return out;
}

// ---------------------------------------------------------------- components

void World::OnComponentAttached(Component& c, GameObject& owner) {
    // Only components that override a per-frame call are visited for it.
    if (c.flags_ & Component::kWantsUpdate) updateList_.push_back(&c);
    if (c.flags_ & Component::kWantsFixedUpdate) fixedList_.push_back(&c);
    if (c.flags_ & Component::kWantsLateUpdate) lateList_.push_back(&c);
    // An owner is recorded once per attached component, so constructed_ can hold duplicates;
    // EndConstruction filters them.
    if (Constructing()) {
        constructed_.emplace_back(&owner);
        return;
    }
    if (owner.activeInHierarchy_) Activate(c);
}

// Safe to call repeatedly: flags let Awake run once, OnEnable once per enabling, and the start
// list take the component only if it is neither started nor waiting.
void World::Activate(Component& c) {
    if (!c.Alive() || c.destroyRequested_) return;
    if (!(c.flags_ & Component::kAwoken)) {
        // Set before the call, so an Activate reached from within Awake does not run Awake again.
        c.flags_ |= Component::kAwoken;
        Guarded(c, "Awake", [&] { c.Awake(); });
    }
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (c.enabled_ && !(c.flags_ & Component::kEnabledCalled) && c.gameObject_->activeInHierarchy_ &&
        c.Alive()) {
        c.flags_ |= Component::kEnabledCalled;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
    // A disabled component is listed too; RunStarts keeps it waiting until it is enabled.
    if (!(c.flags_ & (Component::kStarted | Component::kInStartList))) {
        c.flags_ |= Component::kInStartList;
        startList_.push_back(&c);
    }
}

// Pairs each OnDisable with an earlier OnEnable. The awoken and started flags stay set, so
// enabling again brings OnEnable but neither Awake nor Start.
void World::Deactivate(Component& c) {
    if (!(c.flags_ & Component::kEnabledCalled)) return;
    c.flags_ &= ~Component::kEnabledCalled;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void World::ActivateTree(GameObject& go) {
    if (Constructing()) return;  // awoken when the construction ends
    // Works on a copy, since Awake or OnEnable may attach components and invalidate iterators into
    // components_.
    std::vector<Component*> comps;
    for (auto& c : go.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        if (!go.activeInHierarchy_) return;  // a call deactivated the object again
        Activate(*c);
    }
    std::vector<GameObject*> children;
    for (auto& ch : go.children_) children.push_back(ch.get());
    // Passes on the state as it is now, so if the last callback deactivated the object, its
    // children are told so.
    for (GameObject* ch : children) ch->RefreshActiveInHierarchy(go.activeInHierarchy_);
}

void World::DeactivateTree(GameObject& go) {
    std::vector<Component*> comps;
    for (auto& c : go.components_) comps.push_back(c.get());
    // Routines of all the components stop before the first OnDisable runs.
    for (Component* c : comps) routines_.StopAllOf(*c);
    for (Component* c : comps) Deactivate(*c);
    std::vector<GameObject*> children;
    for (auto& ch : go.children_) children.push_back(ch.get());
    for (GameObject* ch : children) ch->RefreshActiveInHierarchy(go.activeInHierarchy_);
}

void World::BeginConstruction() {
    ++constructionDepth_;
}

void World::EndConstruction() {
    // A call without a matching BeginConstruction is ignored; nested ones only count down, so with
    // depth 2 the first call awakens nothing.
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // Emptied before any callback, because an Awake may run a construction of its own that fills
    // constructed_ again.
    auto built = std::exchange(constructed_, {});
    std::unordered_set<GameObject*> seen;
    for (auto& ref : built) {
        GameObject* go = ref.Get();
        if (!go || !seen.insert(go).second || !go->activeInHierarchy_) continue;
        std::vector<Component*> comps;
        for (auto& c : go->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (!go->activeInHierarchy_) break;
            Activate(*c);
        }
    }
}

// ---------------------------------------------------------------- destruction

void World::CollectForDestroy(GameObject& go, std::vector<GameObject*>& objects) {
    objects.push_back(&go);
    for (auto& c : go.children_) CollectForDestroy(*c, objects);
}

// Each phase covers all targets before the next begins: stop routines, OnDisable, OnDestroy, mark
// dead, detach, free. Callbacks can therefore still reach other objects of the same batch.
void World::DestroyNow(std::vector<Object*> targets) {
    std::vector<GameObject*> objects;  // every object of every destroyed subtree, pre-order
    std::vector<GameObject*> roots;    // subtree roots to detach
    std::vector<Component*> lone;      // components destroyed on their own
    std::unordered_set<Object*> marked;
    for (Object* t : targets) {
        if (!t->Alive() || marked.count(t)) continue;
        if (auto* go = dynamic_cast<GameObject*>(t)) {
            std::vector<GameObject*> sub;
            CollectForDestroy(*go, sub);
            bool fresh = false;
            for (GameObject* g : sub)
                if (marked.insert(g).second) {
                    objects.push_back(g);
                    fresh = true;
                }
            // With child C listed before its parent P, both land here and the pass below drops C;
            // with P first, C is already marked and skipped.
            if (fresh) roots.push_back(go);
        } else if (auto* c = dynamic_cast<Component*>(t)) {
            lone.push_back(c);
            marked.insert(c);
        }
    }
    // A root that lies inside another destroyed subtree goes with that subtree.
    EraseIf(roots, [&](GameObject* r) {
        for (GameObject* p = r->parent_; p; p = p->parent_)
            if (marked.count(p)) return true;
        return false;
    });
    // A component whose object is going as well is handled along with that object.
    EraseIf(lone, [&](Component* c) { return marked.count(c->gameObject_) > 0; });

    for (GameObject* g : objects) {
        // Set on the whole batch before any callback, so Activate and RunStarts refuse these
        // components even if a callback tries to revive them.
        g->destroyRequested_ = true;
        for (auto& c : g->components_) {
            c->destroyRequested_ = true;
            routines_.StopAllOf(*c);
        }
    }
    for (Component* c : lone) {
        c->destroyRequested_ = true;
        routines_.StopAllOf(*c);
    }
    for (GameObject* g : objects)
        for (auto& c : g->components_) Deactivate(*c);
    for (Component* c : lone) Deactivate(*c);
    // Components that never awoke get no OnDestroy, and neither does the object's transform.
    for (GameObject* g : objects)
        for (auto& c : g->components_)
            if (c->flags_ & Component::kAwoken && c.get() != g->transform_)
                Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    for (Component* c : lone)
        if (c->flags_ & Component::kAwoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
    // Nothing started from OnDisable or OnDestroy outlives the component.
    for (GameObject* g : objects)
        for (auto& c : g->components_) routines_.StopAllOf(*c);
    for (Component* c : lone) routines_.StopAllOf(*c);

    for (GameObject* g : objects) {
        for (auto& c : g->components_) c->MarkDead();
        g->MarkDead();
    }
    // Ownership is parked here so that the memory stays valid until CompactLists has run.
    std::vector<std::unique_ptr<Component>> ownedComponents;
    for (Component* c : lone) {
        c->MarkDead();
        auto& list = c->gameObject_->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                ownedComponents.push_back(std::move(*it));
                list.erase(it);
                break;
            }
    }
    std::vector<std::unique_ptr<GameObject>> ownedObjects;
    for (GameObject* r : roots) {
        auto owned = Detach(*r);
        if (owned) ownedObjects.push_back(std::move(owned));
    }
    // Must precede the two clears: it calls Alive() on the dead components while removing their
    // pointers.
    CompactLists();
    ownedComponents.clear();
    ownedObjects.clear();
}

void World::DestroyObjectsNow(std::vector<std::unique_ptr<GameObject>> owned) {
    // Objects already detached from their scene: put them in a temporary list for DestroyNow.
    std::vector<Object*> targets;
    // Must outlive DestroyNow, which detaches each root from it again.
    Scene holding("(destroying)", -1);
    for (auto& o : owned) {
        // Taken before the move below, which leaves o null.
        targets.push_back(o.get());
        AttachRoot(std::move(o), holding);
    }
    DestroyNow(targets);
}

void World::ProcessDestroy() {
    // Further rounds handle destruction requested from OnDisable or OnDestroy within the same
    // frame. After 16 rounds the rest waits for the next frame, so a chain of requests cannot hang
    // it.
    for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
        std::vector<Object*> due;
        std::vector<DelayedDestroy> later;
        for (auto& d : destroyQueue_) {
            if (!d.life->alive) continue;
            if (time_.Time() + 1e-9 >= d.dueTime)
                due.push_back(d.target);
            else
                later.push_back(d);
        }
        // Replaced before DestroyNow runs, so requests made by its callbacks join the live queue.
        destroyQueue_ = std::move(later);
        if (due.empty()) break;
        DestroyNow(std::move(due));
    }
}

void World::CompactLists() {
    auto dead = [](Component* c) { return !c->Alive(); };
    EraseIf(startList_, dead);
    EraseIf(updateList_, dead);
    EraseIf(fixedList_, dead);
    EraseIf(lateList_, dead);
    listsDirty_ = false;
}

// ---------------------------------------------------------------- frame loop

World::SystemId World::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
    SystemId id = nextSystemId_++;
    systems_.push_back({id, phase, order, std::move(fn)});
    // Systems of the same phase and order keep the sequence in which they were added.
    std::stable_sort(systems_.begin(), systems_.end(), [](const System& a, const System& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
    });
    return id;
}

// Only blanks the function, so entries do not shift under a running loop; the end of the next
// RunSystems erases them.
void World::RemoveSystem(SystemId id) {
    for (auto& s : systems_)
        if (s.id == id) s.fn = nullptr;
}

void World::RunSystems(FramePhase phase) {
    // A snapshot: a system may add or remove systems (a service created on first use) while it runs.
    std::vector<std::pair<SystemId, std::function<void()>>> due;
    for (auto& s : systems_)
        if (s.phase == phase && s.fn) due.emplace_back(s.id, s.fn);
    for (auto& [id, fn] : due) {
        // Starts as true so that an entry already erased counts as removed. A system removed by an
        // earlier one in this run is skipped, and one added now waits for the next run.
        bool removed = true;
        for (auto& s : systems_)
            if (s.id == id) removed = !s.fn;
        if (!removed) RunGuarded("Frame system", {}, fn);
    }
    EraseIf(systems_, [](const System& s) { return !s.fn; });
}

void World::RunStarts() {
    // The size is read again each time: components that a Start adds are appended and started in
    // this same pass.
    for (size_t i = 0; i < startList_.size(); ++i) {
        Component* c = startList_[i];
        if (!c->Alive() || (c->flags_ & Component::kStarted)) continue;
        if (!c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->destroyRequested_) continue;
        c->flags_ |= Component::kStarted;
        Guarded(*c, "Start", [&] { c->Start(); });
    }
    // Live components not yet started, such as disabled ones, stay listed for a later frame; the
    // others leave, and live ones lose their list flag.
    EraseIf(startList_, [](Component* c) {
        bool keep = c->Alive() && !(c->flags_ & Component::kStarted);
        if (!keep && c->Alive()) c->flags_ &= ~Component::kInStartList;
        return !keep;
    });
}

template <class Call>
void World::RunComponentList(std::vector<Component*>& list, Call call) {
    // Fixed up front, so components attached during the pass wait for the next one; indexing also
    // survives reallocation of the list.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->Alive()) {
            // Only noted here, as erasing would shift the indices; Step compacts at the end of the
            // frame.
            listsDirty_ = true;
            continue;
        }
        // Requiring kStarted ensures that no per-frame call comes before Start.
        if (!(c->flags_ & Component::kStarted) || !c->enabled_ || !c->gameObject_->activeInHierarchy_)
            continue;
        RunGuarded(call.name, c->Name(), [&] { call(c); });
    }
}

namespace {
// Pairs a call with the name that RunComponentList passes to RunGuarded for it.
struct CallUpdate {
    const char* name = "Update";
    void operator()(Component* c) const { c->Update(); }
};
struct CallFixedUpdate {
    const char* name = "FixedUpdate";
    void operator()(Component* c) const { c->FixedUpdate(); }
};
struct CallLateUpdate {
    const char* name = "LateUpdate";
    void operator()(Component* c) const { c->LateUpdate(); }
};
}  // namespace

void World::RunPhysicsSteps() {
    const double step = time_.FixedDeltaTime();
    physicsAccumulator_ += time_.DeltaTime();
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum just short, which can push the
    // accumulator slightly below zero; the last line resets that.
    while (physicsAccumulator_ + 1e-7 >= step && steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= step;
        ++steps;
        time_.SetInFixedStep(true);
        RunComponentList(fixedList_, CallFixedUpdate{});
        routines_.ProcessPhysicsStep();
        RunSystems(FramePhase::PhysicsStep);
        time_.SetInFixedStep(false);
    }
    // With a step of 0.02 and a frame of 0.5, eight steps use 0.16 and the other 0.34 is
    // discarded, so one slow frame does not burden the following ones.
    if (steps == kMaxPhysicsStepsPerFrame && physicsAccumulator_ >= step)
        physicsAccumulator_ = 0;  // drop the backlog
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

// The numbers match the frame order listed in World.h. The world current before the call is
// restored afterwards; if there was none, this one stays current.
void World::Step(double realDeltaSeconds) {
    World* saved = g_current;
    g_current = this;
    inFrame_ = true;
    time_.BeginFrame(realDeltaSeconds);

    scenes_.ActivateCompleted();                  // 1
    RunStarts();                                  // 2
    RunPhysicsSteps();                            // 3
    RunSystems(FramePhase::Input);                // 4
    RunComponentList(updateList_, CallUpdate{});  // 5
    routines_.ProcessFrame();                     // 6
    RunSystems(FramePhase::Routines);
    RunSystems(FramePhase::Animate);                // 7
    RunComponentList(lateList_, CallLateUpdate{});  // 8
    RunSystems(FramePhase::Draw);                   // 9
    routines_.ProcessEndOfFrame();                  // 10
    RunSystems(FramePhase::EndOfFrame);
    // Comes after all the frame's calls, so an object passed to Destroy during Update still gets
    // LateUpdate in that frame.
    ProcessDestroy();
    scenes_.StartRequestedLoads();
    if (listsDirty_) CompactLists();

    inFrame_ = false;
    g_current = saved ? saved : this;
}

void World::RunFrames(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) Step(frameSeconds);
}

void World::RunFor(double seconds, double frameSeconds) {
    // The small slack keeps a rounding shortfall from costing an extra frame.
    double target = time_.RealtimeSinceStartup() + seconds - 1e-9;
    while (time_.RealtimeSinceStartup() < target) Step(frameSeconds);
}

// A predicate that already holds runs no frame, and a zero timeout tests it just once. After each
// step it is tested before the deadline, so success on the last frame still counts.
bool World::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds, double frameSeconds) {
    double deadline = time_.RealtimeSinceStartup() + timeoutSeconds;
    while (!predicate()) {
        if (time_.RealtimeSinceStartup() >= deadline - 1e-9) return false;
        Step(frameSeconds);
    }
    return true;
}

}  // namespace platform
