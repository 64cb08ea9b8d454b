/*
 * Keeps popups by lower-case name and hands them out, creating one from its template when a forced
 * lookup finds no live entry. Instance finds or builds the single registry object, and Init,
 * reached from there or from Awake, hooks the scene-loaded event once. OpenPopupWhenSceneLoaded
 * stores an action which that listener takes out and runs at the next load, starting
 * OpenWhenLoaded on the registry. The map holds references that can outlive their popups, so
 * lookups test whether the object still exists.
 */
#include "foundation/popup/PopupResources.h"

#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"

namespace Kovalt::PopupSystem {

namespace {
using Single = platform::SingleInstance<PopupResources>;

// The template of a path, or of the registered path that differs from it only in letter case.
platform::Template* LoadTemplate(platform::Resources& resources, const std::string& path) {
    if (platform::Template* t = resources.Load(path)) return t;
    // Lookups arrive in lower case, so "Popup/popup shop" finds a template registered as
    // "Popup/Popup Shop" only through this scan; the first match wins.
    for (const std::string& registered : resources.RegisteredPaths())
        if (platform::EqualsIgnoreCaseAscii(registered, path)) return resources.Load(registered);
    return nullptr;
}
}  // namespace

PopupResources& PopupResources::Instance() {
    platform::World& world = platform::World::Current();
    if (PopupResources* live = Single::Get(world)) return *live;
    platform::GameObject* go = world.CreateGameObject(kObjectName);
    auto* created = go->AddComponent<PopupResources>();
    // Inside a scene's construction Awake comes later; the registry serves from now on.
    Single::Set(*created);
    world.DontDestroyOnLoad(*go);
    // Hooks the scene event without waiting for Awake; m_inited turns the later call into a no-op.
    created->Init();
    return *created;
}

bool PopupResources::HasInstance() {
    return Single::Get() != nullptr;
}

void PopupResources::Awake() {
    // A registry that loses the claim never reaches Init, so it has no listener to remove in
    // OnDestroy.
    if (!Single::Claim(*this, "Chỉ có một Popup Resource được tồn tại ---> Xóa")) return;
    Init();
}

void PopupResources::OnDestroy() {
    if (m_inited) GetWorld().Scenes().sceneLoaded.RemoveListener(m_sceneLoadedToken);
    Single::Release(*this);
}

void PopupResources::Init() {
    if (m_inited) return;
    m_inited = true;
    platform::Ref<PopupResources> self = this;
    m_sceneLoadedToken =
        GetWorld().Scenes().sceneLoaded.AddListener([self](platform::Scene&, platform::LoadSceneMode) {
            PopupResources* registry = self.Get();
            if (!registry || !registry->m_actionOnSceneLoaded) return;
            // Emptied before it runs, so the action happens once and a request made while it runs
            // is kept for the following load.
            auto action = std::exchange(registry->m_actionOnSceneLoaded, nullptr);
            action();
        });
}

Popup* PopupResources::GetPopup_Core(const std::string& rawName, bool instantiateIfNotExist) {
    const std::string name = platform::ToLowerAscii(rawName);
    auto it = m_dictPopupInstance.find(name);
    // An entry whose popup has died falls through and is treated as missing; a forced lookup then
    // overwrites it.
    if (it != m_dictPopupInstance.end())
        if (Popup* live = it->second.Get()) return live;
    if (!instantiateIfNotExist) {
        platform::Log::Info("<color=red>Không tìm thấy Popup: " + name + "</color>", GetGameObject().Name());
        return nullptr;
    }
    // With the default root, "Popup Shop" gives "Popup/popup shop".
    const std::string path = m_rootFolderResource + "/" + name;
    platform::Template* t = LoadTemplate(GetWorld().GetResources(), path);
    if (!t) {
        platform::Log::Info(
            "<color=red>Không thể load popup từ resource: " + name + "</color>\nPath: " + path,
            GetGameObject().Name());
        return nullptr;
    }
    // The copy belongs to the current scene and dies with it.
    platform::GameObject* copy = GetWorld().Instantiate(*t);
    Popup* popup = copy ? copy->GetComponentInChildren<Popup>(true) : nullptr;
    if (!popup) {
        platform::Log::Error("The template " + path + " carries no popup", GetGameObject().Name());
        // Without this the useless copy would stay in the scene, and each further forced lookup
        // would add another.
        if (copy) GetWorld().Destroy(*copy);
        return nullptr;
    }
    m_dictPopupInstance[name] = popup;
    return popup;
}

Popup* PopupResources::GetPopup(const std::string& name) {
    return GetPopup_Core(name, false);
}

Popup* PopupResources::GetPopupForce(const std::string& name) {
    return GetPopup_Core(name, true);
}

void PopupResources::OpenPopup(const std::string& name) {
    if (Popup* p = GetPopup(name)) p->Open();
}

void PopupResources::OpenPopupForce(const std::string& name) {
    if (Popup* p = GetPopupForce(name)) p->Open();
}

void PopupResources::ClosePopup(const std::string& name) {
    if (Popup* p = GetPopup(name)) p->Close();
}

bool PopupResources::AddPopupRuntime(const std::string& rawName, Popup* popup) {
    const std::string name = platform::ToLowerAscii(rawName);
    if (!popup) {
        platform::Log::Error("No popup to register under '" + name + "'", GetGameObject().Name());
        return false;
    }
    auto it = m_dictPopupInstance.find(name);
    // Only a live popup blocks the name; an entry left by a destroyed one is replaced.
    if (it != m_dictPopupInstance.end() && it->second) {
        platform::Log::Info("<color=red>Popup này đã tồn tại</color>", GetGameObject().Name());
        return false;
    }
    m_dictPopupInstance[name] = popup;
    return true;
}

void PopupResources::OpenPopupWhenSceneLoaded(const std::string& name, float delay,
                                              bool instantiateIfNotExist) {
    platform::Ref<PopupResources> self = this;
    m_actionOnSceneLoaded = [self, name, delay, instantiateIfNotExist] {
        if (PopupResources* registry = self.Get())
            registry->StartRoutine(registry->OpenWhenLoaded(name, delay, instantiateIfNotExist));
    };
}

// The name is taken by value because the routine outlives the stored action, whose captured string
// is gone once the listener returns.
platform::Routine PopupResources::OpenWhenLoaded(std::string name, float delay, bool instantiateIfNotExist) {
    if (delay > 0) co_await platform::RealSeconds(delay);
    if (instantiateIfNotExist)
        OpenPopupForce(name);
    else
        OpenPopup(name);
}

int PopupResources::CountPopupOpen() const {
    int count = 0;
    for (const auto& [name, ref] : m_dictPopupInstance)
        if (const Popup* p = ref.Get()) {
            // A popup waiting out a delayed close still counts, as its status stays Opened until
            // the wait ends; one already closing does not.
            PopupStatus s = p->GetPopupStatus();
            if (s == PopupStatus::Opening || s == PopupStatus::Opened) ++count;
        }
    return count;
}

}  // namespace Kovalt::PopupSystem
