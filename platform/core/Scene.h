#pragma once
// Scenes and their loading. A scene is built by a builder registered under its name; loading is
// asynchronous: progress runs from 0 to 0.9, holds at 0.9 while activation is not allowed, and the
// scene activates at the start of a frame. A single-mode load destroys the previous scenes' objects
// and keeps the persistent ones.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace platform {

class GameObject;
class World;

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class World;
    friend class GameObject;
    friend class SceneManager;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return sceneName_; }
    // Runs once the scene is active (at once when already done).
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    std::string sceneName_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
    bool started_ = false;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

using SceneBuilder = std::function<void(World&, Scene&)>;

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }

    // Starts at the end of this frame; fails (logged, empty result) for an unknown scene.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Loads with activation allowed; the scene is active from the next frame on.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        LoadSceneAsync(name, mode);
    }

    Scene* ActiveScene() const { return active_; }
    Scene& PersistentScene() { return *persistent_; }
    Scene* GetSceneByName(const std::string& name) const;
    std::vector<Scene*> LoadedScenes() const;  // active and additive scenes, not the persistent one
    bool IsLoading() const { return !pending_.empty() || !requested_.empty(); }

    // Frames a simulated load takes from 0 to 0.9 (headless loads have no real I/O).
    void SetLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }

    Event<Scene&, LoadSceneMode> sceneLoaded;

    // Frame loop only.
    void ActivateCompleted();    // step 1
    void StartRequestedLoads();  // end of step 10
    void DestroyAll();           // world teardown

private:
    friend class World;
    friend class Resources;
    Scene* CreateScene(const std::string& name);
    void Activate(AsyncOperation& op);
    static void TakeRoots(Scene& scene, std::vector<std::unique_ptr<GameObject>>& out);

    // Rounds of destroying objects that teardown calls create in a scene that is going.
    static constexpr int kTeardownRounds = 16;

    World& world_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    Scene* prototypes_ = nullptr;  // holding area of template prototypes, in no loaded scene
    std::vector<std::shared_ptr<AsyncOperation>> requested_;
    std::vector<std::shared_ptr<AsyncOperation>> pending_;
    int nextHandle_ = 1;
    int loadFrames_ = 2;
};

}  // namespace platform
