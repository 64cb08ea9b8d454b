#pragma once
// Opens the first top-up gift's popup by itself, once per run, on the main menu: only after the menu
// tutorial is complete and while the gift is not claimed, after a transition into "Main Menu", once at
// most one popup is open (checked every 0.5 s of real time after m_checkDelay). It hides its own
// object once the gift is claimed.

#include <string>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "storage/datasystem/ReceiveStatus.h"

class LanDauNapTheChecker : public platform::Component {
public:
    static constexpr const char* kMainMenu = "Main Menu";

    // Scene values.
    std::string m_popupLanDauNapTheName = "popup lan dau nap the";
    float m_checkDelay = 0.5f;

    DataSystem::ReceiveStatus m_receiveStatus = DataSystem::ReceiveStatus::CannotReceive;

    // Whether the checker opened the popup in this run.
    static bool DaAutoShowPopup();

    void Start() override;
    void OnDestroy() override;

private:
    void OnTransitionEnd(const std::string& sceneName);
    platform::Routine ShowWhenFree();

    platform::Ref<EventDispatcher> m_bus;
    ListenerKey m_action;
    bool m_registered = false;
};
