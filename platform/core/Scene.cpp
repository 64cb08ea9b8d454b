/*
 * Turns load requests into live scenes over several frames. LoadSceneAsync queues an operation in
 * requested_, StartRequestedLoads moves it to pending_, and ActivateCompleted advances it and
 * hands it to Activate, which runs the builder registered under its name. The persistent and
 * template scenes sit in scenes_ beside the loaded ones and are told apart by pointer, so
 * single-mode teardown passes over them while DestroyAll empties them too.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback) return;
    if (done_)
        callback(*this);
    else
        completed_.push_back(std::move(callback));
}

SceneManager::SceneManager(World& world) : world_(world) {
    persistent_ = CreateScene("DontDestroyOnLoad");
    prototypes_ = CreateScene("(templates)");
    active_ = CreateScene("Untitled");
}

// Defaulted here, where GameObject is complete, because destroying a Scene deletes its root
// objects.
SceneManager::~SceneManager() = default;

Scene* SceneManager::CreateScene(const std::string& name) {
    // Scenes are held by unique_ptr, so pointers already handed out stay valid when the vector
    // grows. Names may repeat; handles do not.
    scenes_.push_back(std::make_unique<Scene>(name, nextHandle_++));
    scenes_.back()->loaded_ = true;
    return scenes_.back().get();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
    builders_[name] = std::move(builder);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.get() != prototypes_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s.get() != prototypes_) out.push_back(s.get());
    return out;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' cannot be loaded: no scene of that name is registered");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->mode_ = mode;
    requested_.push_back(op);
    return op;
}

void SceneManager::StartRequestedLoads() {
    for (auto& op : requested_) {
        op->started_ = true;
        op->progress_ = 0;
        pending_.push_back(op);
    }
    requested_.clear();
}

// With loadFrames_ at 2, the first call brings progress to about 0.450001 and the second to the
// cap of 0.9, where the load can activate in that same call. The added 1e-6 keeps rounding from
// leaving it just short and costing a frame.
void SceneManager::ActivateCompleted() {
    // Loads advance together; they activate in the order they were asked for.
    for (auto& op : pending_)
        op->progress_ = std::min(0.9f, op->progress_ + 0.9f / static_cast<float>(loadFrames_) + 1e-6f);
    while (!pending_.empty()) {
        auto op = pending_.front();
        // Only the front is tested, so a load held back by its activation flag also holds back
        // those behind it.
        if (op->progress_ < 0.9f || !op->allowActivation_) break;
        pending_.erase(pending_.begin());
        Activate(*op);
    }
}

void SceneManager::Activate(AsyncOperation& op) {
    if (op.mode_ == LoadSceneMode::Single) {
        // The old scenes' objects go (OnDisable, OnDestroy) while their scenes still exist. Objects
        // that an OnDestroy creates meanwhile land in those scenes and go with them.
        for (int round = 0; round < kTeardownRounds; ++round) {
            std::vector<std::unique_ptr<GameObject>> doomed;
            for (auto& scene : scenes_)
                if (scene.get() != persistent_ && scene.get() != prototypes_) TakeRoots(*scene, doomed);
            if (doomed.empty()) break;
            world_.DestroyObjectsNow(std::move(doomed));
        }
        for (auto it = scenes_.begin(); it != scenes_.end();) {
            if (it->get() != persistent_ && it->get() != prototypes_)
                it = scenes_.erase(it);
            else
                ++it;
        }
        active_ = nullptr;
    }
    Scene* scene = CreateScene(op.sceneName_);
    scene->loaded_ = false;
    Scene* previousActive = active_;
    // Set before the builder runs, so code in it that asks for the active scene gets this one; an
    // additive load puts the previous one back afterwards.
    active_ = scene;
    world_.BeginConstruction();
    try {
        builders_[op.sceneName_](world_, *scene);
    } catch (const std::exception& e) {
        // The scene still counts as loaded, with whatever was built before the exception, and the
        // operation completes.
        Log::Error("Scene '" + op.sceneName_ + "' failed to build: " + e.what());
    }
    world_.EndConstruction();
    scene->loaded_ = true;
    if (op.mode_ == LoadSceneMode::Additive && previousActive) active_ = previousActive;
    op.progress_ = 1;
    op.done_ = true;
    sceneLoaded.Invoke(*scene, op.mode_);
    // done_ is already set, so a callback added from here on runs at once and cannot change the
    // list being walked.
    auto callbacks = std::exchange(op.completed_, {});
    for (auto& c : callbacks) RunGuarded("Scene load callback", op.sceneName_, [&] { c(op); });
}

void SceneManager::DestroyAll() {
    // Operations dropped here do not complete, and their callbacks do not run.
    requested_.clear();
    pending_.clear();
    for (int round = 0; round < kTeardownRounds; ++round) {
        std::vector<std::unique_ptr<GameObject>> doomed;
        for (auto& scene : scenes_) TakeRoots(*scene, doomed);
        if (doomed.empty()) break;
        world_.DestroyObjectsNow(std::move(doomed));
    }
}

void SceneManager::TakeRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>>& out) {
    for (auto& r : scene.roots_) out.push_back(std::move(r));
    scene.roots_.clear();
}

}  // namespace platform
