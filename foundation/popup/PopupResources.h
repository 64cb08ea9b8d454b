#pragma once
// The registry of popups, one for the whole run (object "Popup Resource", kept across scene loads):
// it finds a popup by name in any letter case and, on request, creates it from its template
// "Popup/<lower-case name>" the first time it is needed in a scene. A registered popup is reused for
// as long as its object lives; a popup that died with its scene counts as missing.
//
// clang-format off
//   auto* shop = PopupResources::Instance().GetPopupForce("popup shop");
//   if (shop) { shop->m_popupActionOnce.OnClosed += [](Popup&) { ... }; shop->Open(); }
// clang-format on

#include <functional>
#include <map>
#include <string>

#include "foundation/popup/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Kovalt::PopupSystem {

class PopupResources : public platform::Component {
public:
    static constexpr const char* kObjectName = "Popup Resource";

    // Editor values.
    std::string m_rootFolderResource = "Popup";

    // The registry; made when there is none.
    static PopupResources& Instance();
    static bool HasInstance();

    // The registered popup whose object still exists, or none (logged).
    Popup* GetPopup(const std::string& name);
    // The registered popup, or a new copy from the template in the current scene (none, logged,
    // when no template is registered under the name).
    Popup* GetPopupForce(const std::string& name);
    void OpenPopup(const std::string& name);
    void OpenPopupForce(const std::string& name);
    void ClosePopup(const std::string& name);
    // Registers a popup that lives in a scene; false (logged) when a live popup has the name.
    bool AddPopupRuntime(const std::string& name, Popup* popup);
    // Opens a popup once, `delay` real seconds after the next scene load; only the last request
    // before a load is kept.
    void OpenPopupWhenSceneLoaded(const std::string& name, float delay, bool instantiateIfNotExist);
    // Registered popups that still exist and are opening or open.
    int CountPopupOpen() const;

    void Awake() override;
    void OnDestroy() override;

private:
    Popup* GetPopup_Core(const std::string& name, bool instantiateIfNotExist);
    void Init();
    platform::Routine OpenWhenLoaded(std::string name, float delay, bool instantiateIfNotExist);

    std::map<std::string, platform::Ref<Popup>> m_dictPopupInstance;
    std::function<void()> m_actionOnSceneLoaded;
    bool m_inited = false;
    platform::ListenerToken m_sceneLoadedToken;
};

}  // namespace Kovalt::PopupSystem
