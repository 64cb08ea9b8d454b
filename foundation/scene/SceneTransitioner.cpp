/*
 * Runs one scene change at a time behind a loading panel. Load opens the panel; the opened event
 * starts IELoadSceneAsync, which loads with activation held back, drives the bar, waits for it and
 * for the minimum duration, and closes the panel. The closed event ends the transition and starts
 * a load that was asked for meanwhile. m_transitioning spans all of this, and m_loadStarted keeps
 * one transition from loading twice. If the caller withholds activation, the panel stays up until
 * SetAllowSceneActivation.
 */
#include "foundation/scene/SceneTransitioner.h"

#include <exception>
#include <utility>

#include "foundation/popup/PopupTemplate.h"
#include "foundation/ui/skin/Skin.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"
#include "storage/db/GameDataDB.h"
#include "storage/language/LanguageManager.h"

using namespace platform;
using Kovalt::PopupSystem::Popup;

namespace {
// Kept with the world instead of the panel, so these callbacks do not depend on which panel is
// alive.
struct Statics {
    SceneTransitioner::EventStatic eventStatic;
};
using Single = platform::SingleInstance<SceneTransitioner>;
Statics& GetStatics() {
    return World::Current().Service<Statics>();
}
}  // namespace

// Returns the live panel or makes one, so a caller never gets null; a template without the
// component throws. The search includes inactive children.
SceneTransitioner& SceneTransitioner::Instance() {
    World& world = World::Current();
    if (SceneTransitioner* live = Single::Get(world)) return *live;
    if (!world.GetResources().IsRegistered(m_resourcePath)) RegisterDefaultTemplate(world);
    GameObject* copy = world.Instantiate(*world.GetResources().Load(m_resourcePath));
    SceneTransitioner* panel = copy ? copy->GetComponentInChildren<SceneTransitioner>(true) : nullptr;
    if (!panel)
        throw std::runtime_error(std::string("The loading panel ") + m_resourcePath +
                                 " has no SceneTransitioner");
    // StartUp claims the slot only for a panel with m_isInstance set, so a panel made here is
    // registered explicitly. StartUp follows only if Awake has not already run it during
    // Instantiate.
    Single::Set(*panel);
    if (panel->m_awaked)
        Log::Info("Đã awake ngay khi instante", panel->GetGameObject().Name());
    else
        panel->StartUp();
    return *panel;
}

// Unlike Instance(), this does not create a panel.
bool SceneTransitioner::HasInstance() {
    return Single::Get() != nullptr;
}

SceneTransitioner::EventStatic& SceneTransitioner::eventStatic() {
    return GetStatics().eventStatic;
}

void SceneTransitioner::Awake() {
    StartUp();
}

void SceneTransitioner::OnDestroy() {
    Single::Release(*this);
}

void SceneTransitioner::StartUp() {
    if (m_awaked) return;
    // Set before anything else because both Awake and Instance() can lead here, and a second pass
    // would connect the popup's events twice.
    m_awaked = true;
    // A panel that loses the claim stops here, before it is kept across scenes, connected to its
    // popup or able to start a load.
    if (m_isInstance && !Single::Claim(*this, "Chỉ nên có 1 SceneTransitioner ---> Xóa", false)) return;
    GetWorld().DontDestroyOnLoad(GetGameObject());
    if (Popup* popup = m_popupOfThis.Get()) {
        Ref<SceneTransitioner> self = this;
        popup->m_popupEvent.m_OnOpened.AddPersistentListener([self](Popup&) {
            if (self) self->OnPopupOpened();
        });
        popup->m_popupEvent.m_OnClosed.AddPersistentListener([self](Popup&) {
            if (self) self->OnPopupClosed();
        });
    }
    // The defaults are recorded before the start-up load below, because each load puts them back
    // through SetParameterToDefault.
    if (Image* background = m_mainBackground.Get()) m_defaultMainBackground = background->sprite;
    m_defaultMinDuration = m_minDuration;
    if (m_hasExecuteActionOnStart && m_actionOnStart.m_useActionOnStart &&
        !m_actionOnStart.m_loadScene.empty())
        LoadSceneAsync(m_actionOnStart.m_loadScene, m_actionOnStart.m_allowSceneActivation);
}

void SceneTransitioner::Load(const std::string& sceneName, bool allowSceneActivation, bool logOpened) {
    // Only one load can wait, and a later request replaces it: while A loads, asking for B and
    // then C leaves only C to follow.
    if (m_transitioning) {
        Log::Info(
            "The transition to " + m_sceneToLoad + " is under way; " + sceneName + " loads once it ends",
            GetGameObject().Name());
        m_pendingScene = sceneName;
        m_pendingAllowSceneActivation = allowSceneActivation;
        m_pendingLogOpened = logOpened;
        return;
    }
    m_transitioning = true;
    m_loadStarted = false;
    m_sceneToLoad = sceneName;
    m_hasExecuteActionOnStart = false;
    m_allowSceneActivation = allowSceneActivation;
    // The bar starts empty, not draining from the last transition's end.
    if (ProgressBar* bar = m_progressBar.Get()) bar->SetProgressImmediate(0);
    Popup* popup = m_popupOfThis.Get();
    // A panel that is already open, or has no popup, will send no opened event, so the load is
    // started directly.
    if (!popup || popup->IsOpened()) {
        if (logOpened) Log::Info("Popup Opened", GetGameObject().Name());
        OnPopupOpened();
    } else {
        popup->Open();
    }
    // A hint, background or minimum duration meant for this transition has to be set after Load,
    // as values set before it are reset here.
    SetParameterToDefault();
}

void SceneTransitioner::SetParameterToDefault() {
    if (Label* hint = m_textHint.Get()) hint->text.clear();
    if (Image* background = m_mainBackground.Get()) background->sprite = m_defaultMainBackground;
    m_minDuration = m_defaultMinDuration;
}

// Picks the filter from what is given: no group uses the rows of group 'all' and ignores a tag, a
// group alone matches any tag, and both must match when both are given. With group "forest" and
// tag "night", args holds the two in the order of the placeholders. No match, an unusable key or a
// failed query leaves the text empty, which clears the previous hint.
void SceneTransitioner::SetHint(const std::optional<std::string>& hintGroup,
                                const std::optional<std::string>& hintTag) {
    // Group and tag come from callers; they reach the query only as arguments.
    std::string condition = "`group` = 'all'";
    Kovalt::DBArgs args;
    if (hintGroup) {
        condition = hintTag ? "`group` = ? AND tag = ?" : "`group` = ?";
        args.emplace_back(*hintGroup);
        if (hintTag) args.emplace_back(*hintTag);
    }
    std::string text;
    try {
        if (Kovalt::DBManager* db = Kovalt::GameDataDB::DBManager()) {
            // One matching row at random, drawn from the world's seeded randomness so runs repeat.
            Kovalt::QueryTable rows =
                db->GetData("SELECT key_description FROM scene_transition_hint WHERE " + condition, args);
            if (rows.RowCount() > 0) {
                const int pick = GetWorld().GetRandom().Range(0, static_cast<int>(rows.RowCount()));
                const Kovalt::CellValue& key = rows[static_cast<size_t>(pick)][0];
                if (key.Type() == Kovalt::CellType::Text)
                    text = Kovalt::Language::LanguageManager::GetText(
                               Kovalt::Language::LanguageGroup::Description, key.AsText())
                               .value_or(std::string());
            }
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("The loading hint could not be read: ") + e.what(), GetGameObject().Name());
    }
    if (Label* hint = m_textHint.Get()) hint->text = text;
}

void SceneTransitioner::SetMainBackground(const std::string& sprite) {
    if (Image* background = m_mainBackground.Get()) background->sprite = sprite;
}

void SceneTransitioner::SetAllowSceneActivation() {
    if (!m_asyncOperation || m_asyncOperation->IsDone()) return;
    // Taking the operation out of the member makes a second call do nothing; the routine's own
    // shared pointer keeps it alive.
    auto operation = std::exchange(m_asyncOperation, nullptr);
    StartRoutine(IEAllowActivation(std::move(operation)));
}

void SceneTransitioner::SetActiveListDeactiveWaitSceneActivation(bool value) {
    for (auto& object : m_listDeactiveWhenWaitSceneActivation)
        if (GameObject* go = object.Get()) go->SetActive(value);
}

void SceneTransitioner::OnPopupOpened() {
    // The panel also opens outside a transition; only a transition's first open loads.
    if (!m_transitioning || m_loadStarted || m_sceneToLoad.empty()) return;
    m_loadStarted = true;
    StartRoutine(IELoadSceneAsync(m_sceneToLoad, m_allowSceneActivation));
}

void SceneTransitioner::OnPopupClosed() {
    // The panel can also close outside a transition, and then there is nothing to end.
    if (!m_transitioning) return;
    m_transitioning = false;
    m_asyncOperation.reset();
    // Copied, and m_transitioning already cleared, because a listener may call Load at once, which
    // overwrites m_sceneToLoad.
    const std::string scene = m_sceneToLoad;
    m_event.m_OnTransitionEnd.Invoke(scene);
    m_event.m_OnTransitionEnd.RemoveAllListeners();
    eventStatic().m_OnTransitionEnd.Invoke(scene);
    // A load refused meanwhile starts now (kept again if a listener already began another one).
    if (auto pending = std::exchange(m_pendingScene, std::nullopt)) {
        Load(*pending, m_pendingAllowSceneActivation, m_pendingLogOpened);
        return;
    }
    // A panel not marked as the instance lasts only until no load is waiting; the next Instance()
    // call then makes a new one.
    if (!m_isInstance) GetWorld().Destroy(GetGameObject());
}

void SceneTransitioner::ReportProgress(float progress) {
    if (ProgressBar* bar = m_progressBar.Get()) bar->SetProgress(progress);
    m_event.m_OnProgressChanged.Invoke(progress);
    eventStatic().m_OnProgressChanged.InvokeKeeping(progress);
}

// The name is taken by value because the routine runs on over many frames after its caller has
// returned.
Routine SceneTransitioner::IELoadSceneAsync(std::string sceneName, bool allowSceneActivation) {
    m_event.m_OnLoadStart.Invoke(m_sceneToLoad);
    m_event.m_OnLoadStart.RemoveAllListeners();
    eventStatic().m_OnLoadStart.Invoke(m_sceneToLoad);

    const double start = GetWorld().GetTime().RealtimeSinceStartup();
    auto operation = GetWorld().Scenes().LoadSceneAsync(sceneName);
    // This path sends no load-done notification, yet closing the panel still sends the transition
    // end, so those waiting for it are released.
    if (!operation) {
        // The scene manager logged the unknown name; the panel closes and the transition ends.
        if (ProgressBar* bar = m_progressBar.Get()) bar->SetProgressImmediate(1);
        ClosePanel();
        co_return;
    }
    // Holds the new scene back while it loads; with activation withheld, 0.9 counts as loaded in
    // the loop below.
    operation->SetAllowSceneActivation(false);
    m_asyncOperation = operation;
    while (operation->Progress() < 0.9f) {
        ReportProgress(operation->Progress());
        co_await EndOfFrame();
    }
    if (ProgressBar* bar = m_progressBar.Get()) bar->SetProgress(1);
    m_event.m_OnProgressChanged.Invoke(1);
    eventStatic().m_OnProgressChanged.Invoke(operation->Progress());
    if (allowSceneActivation) operation->SetAllowSceneActivation(true);

    for (int i = 0; i < kFramesAfterActivation; ++i) co_await EndOfFrame();
    // The routine lives on this panel, so the predicate may read it; it captures nothing else, as a
    // capture that owns something would have to survive the awaiter's copies.
    if (m_progressBar) co_await Until([this] { return BarFull(); });
    // Counts from the start of the load, so time spent loading and filling the bar is included:
    // with a minimum of 2 seconds and 1.4 gone it waits 0.6 more, and after 3 seconds it does not
    // wait.
    const double remaining = m_minDuration - (GetWorld().GetTime().RealtimeSinceStartup() - start);
    if (remaining > 0) co_await RealSeconds(static_cast<float>(remaining));

    m_event.m_OnLoadDone.Invoke(m_sceneToLoad);
    m_event.m_OnLoadDone.RemoveAllListeners();
    eventStatic().m_OnLoadDone.Invoke(m_sceneToLoad);

    // With activation withheld, load done means ready but not yet active; the listed objects are
    // hidden and the panel stays open.
    if (allowSceneActivation)
        ClosePanel();
    else
        SetActiveListDeactiveWaitSceneActivation(false);
}

Routine SceneTransitioner::IEAllowActivation(std::shared_ptr<AsyncOperation> operation) {
    operation->SetAllowSceneActivation(true);
    // Gives the scene some frames to come up behind the panel before it is uncovered.
    for (int i = 0; i < kFramesAfterActivation; ++i) co_await EndOfFrame();
    ClosePanel();
}

// Tests the displayed value, which can lag behind the progress that was set, so the panel does not
// close on a half-filled bar. A missing bar counts as full.
bool SceneTransitioner::BarFull() const {
    const ProgressBar* bar = m_progressBar.Get();
    return !bar || bar->DisplayedProgress() >= 1;
}

// Without a popup there is no closed event, so the transition is ended directly.
void SceneTransitioner::ClosePanel() {
    if (Popup* popup = m_popupOfThis.Get())
        popup->Close();
    else
        OnPopupClosed();
}

// ---------------------------------------------------------------- the built-in panel

void SceneTransitioner::RegisterDefaultTemplate(World& world) {
    world.GetResources().Register(m_resourcePath, [](GameObject& root) {
        using namespace Kovalt::PopupSystem;
        ui::UseRect(root, ui::Place::Fill());
        // The high sorting order draws the panel over canvases with lower ones.
        root.AddComponent<Canvas>()->sortingOrder = 1000;
        auto* content = ui::AddRect(&root, "Content", ui::Place::Fill());
        auto* background = skin::Backdrop(content, "Background");
        ui::AddImage(content, "Shade", ui::Place::StretchBottom(360), {}, {0, 0, 0, 0.35f})->raycastTarget =
            false;
        skin::Text(content, "Title", ui::Place::At(ui::Anchor::Center, {0, 120}, {1400, 160}), "THORNVALE",
                   110, TextAnchor::MiddleCenter, skin::colors::kGold);
        auto* hint = skin::Text(content, "Hint", ui::Place::At(ui::Anchor::Bottom, {0, 230}, {1500, 130}), "",
                                skin::fonts::kBody, TextAnchor::MiddleCenter, skin::colors::kText);
        auto* bar = skin::ProgressBar(content, "Progress Bar",
                                      ui::Place::At(ui::Anchor::Bottom, {0, 130}, {1200, 34}), 0,
                                      skin::colors::kGold);
        bar->speed = 2.5f;

        OpenLook look;
        // Must match the name given to the content rectangle above, since the look finds it by
        // path.
        look.scaledPath = "Content";
        look.scaleFrom = 1.04f;
        look.overshoot = false;
        PopupValues values;
        values.openDuration = 0.5f;
        values.closeDuration = 0.5f;
        PopupAnimator& popup = PopupTemplate::MakePopup(root, look, values);

        auto* panel = root.AddComponent<SceneTransitioner>();
        // Keeps this panel from being destroyed when a transition ends, so later ones reuse it.
        panel->m_isInstance = true;
        panel->m_popupOfThis = &popup;
        panel->m_progressBar = bar;
        panel->m_mainBackground = background;
        panel->m_textHint = hint;
    });
}
