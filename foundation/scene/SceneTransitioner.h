#pragma once
// The loading panel through which every change of scene passes. It opens, loads the next scene in
// the background while a progress bar, a hint from the game data and a background picture show,
// stays on screen for a minimum time (real seconds from the start of the load), lets the new scene
// become active, closes, and raises load start, progress, load done and transition end, both on its
// own event lists (emptied after each notification, except the progress list) and through the
// static callback chains of eventStatic() (emptied after each notification; the progress chain after
// the load reached its end).
//
// clang-format off
//   SceneTransitioner::Instance().LoadSceneAsync("Adventure");
//   SceneTransitioner::Instance().SetHint("chapter", "0");        // after LoadSceneAsync, which resets it
//   SceneTransitioner::eventStatic().m_OnTransitionEnd += [](const std::string& scene) { ... };
// clang-format on
//
// A load asked for while a transition is under way (a new scene's Start that redirects at once, say)
// is kept, the last one asked for winning, and starts once the transition ends. A failing listener is
// logged; the others, the emptying of the lists and the transition go on.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/popup/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"

class SceneTransitioner : public platform::Component {
public:
    struct ActionOnStart {
        bool m_useActionOnStart = false;
        std::string m_loadScene;
        bool m_allowSceneActivation = true;
    };
    // Listeners receive the scene name, or the progress.
    using LoadEvent = platform::Event<const std::string&>;
    using ProgressEvent = platform::Event<float>;
    struct EventOfThis {
        LoadEvent m_OnLoadStart;
        LoadEvent m_OnLoadDone;
        LoadEvent m_OnTransitionEnd;
        ProgressEvent m_OnProgressChanged;
    };
    struct EventStatic {
        platform::OneShot<const std::string&> m_OnLoadStart;
        platform::OneShot<const std::string&> m_OnLoadDone;
        platform::OneShot<const std::string&> m_OnTransitionEnd;
        platform::OneShot<float> m_OnProgressChanged;
    };

    static constexpr const char* m_resourcePath = "SceneTransitioner/Scene Transitioner";
    // Frames the panel stays after the new scene was allowed to become active.
    static constexpr int kFramesAfterActivation = 10;

    // Editor values.
    bool m_isInstance = false;
    platform::Ref<Kovalt::PopupSystem::Popup> m_popupOfThis;
    platform::Ref<platform::ProgressBar> m_progressBar;
    platform::Ref<platform::Image> m_mainBackground;
    platform::Ref<platform::Label> m_textHint;
    float m_minDuration = 2;
    std::vector<platform::Ref<platform::GameObject>> m_listDeactiveWhenWaitSceneActivation;
    ActionOnStart m_actionOnStart;
    EventOfThis m_event;

    // The registered panel; made from the template at m_resourcePath when there is none (the
    // built-in panel is registered there when nothing else is).
    static SceneTransitioner& Instance();
    static bool HasInstance();
    static EventStatic& eventStatic();
    // Registers the built-in loading panel at m_resourcePath.
    static void RegisterDefaultTemplate(platform::World& world);

    void LoadSceneAsync(const std::string& sceneName) { Load(sceneName, true, false); }
    void LoadSceneAsync(const std::string& sceneName, bool allowSceneActivation) {
        Load(sceneName, allowSceneActivation, true);
    }
    // One random hint of the group and tag (no group: the group "all"), in the language group Description.
    void SetHint(const std::optional<std::string>& hintGroup = std::nullopt,
                 const std::optional<std::string>& hintTag = std::nullopt);
    void SetMainBackground(const std::string& sprite);
    void SetMinDuration(float duration) { m_minDuration = duration; }
    // Lets a loaded scene that waits for permission become active; the panel closes 10 frames later.
    void SetAllowSceneActivation();
    void SetActiveListDeactiveWaitSceneActivation(bool value);

    // From LoadSceneAsync to the transition end (of the last load kept meanwhile).
    bool IsTransitioning() const { return m_transitioning; }
    // The load kept for after the current transition, if any.
    const std::optional<std::string>& PendingScene() const { return m_pendingScene; }
    const std::string& SceneToLoad() const { return m_sceneToLoad; }
    float MinDuration() const { return m_minDuration; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Load(const std::string& sceneName, bool allowSceneActivation, bool logOpened);
    void StartUp();
    void SetParameterToDefault();
    void OnPopupOpened();
    void OnPopupClosed();
    void ReportProgress(float progress);
    platform::Routine IELoadSceneAsync(std::string sceneName, bool allowSceneActivation);
    platform::Routine IEAllowActivation(std::shared_ptr<platform::AsyncOperation> operation);
    void ClosePanel();
    bool BarFull() const;

    bool m_awaked = false;
    std::shared_ptr<platform::AsyncOperation> m_asyncOperation;
    std::string m_sceneToLoad;
    bool m_allowSceneActivation = true;
    std::string m_defaultMainBackground;
    float m_defaultMinDuration = 2;
    bool m_hasExecuteActionOnStart = true;
    bool m_transitioning = false;
    bool m_loadStarted = false;
    // The last load refused during a transition: its scene and whether it may become active.
    std::optional<std::string> m_pendingScene;
    bool m_pendingAllowSceneActivation = true;
    bool m_pendingLogOpened = false;
};
