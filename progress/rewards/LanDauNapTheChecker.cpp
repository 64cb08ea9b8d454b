/*
 * Opens the first top-up popup without a tap and hides its own object when the gift is collected.
 * Start checks the tutorial and the claim, then subscribes to the collect event and to the end of
 * scene transitions. The transition handler starts a routine that waits for other popups to close.
 * The flag that the popup was shown lives in a world service, so checkers in different scenes of
 * one run share it.
 */
#include "progress/rewards/LanDauNapTheChecker.h"

#include "foundation/events/EventID.h"
#include "foundation/popup/PopupResources.h"
#include "foundation/scene/SceneTransitioner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/rewards/LanDauNapTheDI.h"
#include "progress/tutorial/TutorialDI.h"

using DataSystem::ReceiveStatus;
using Kovalt::PopupSystem::PopupResources;

namespace {

// m_daAutoShowPopup: false at the start of each run (each world).
struct LanDauNapTheRun {
    bool m_daAutoShowPopup = false;
};

LanDauNapTheRun& Run() {
    return platform::World::Current().Service<LanDauNapTheRun>();
}

}  // namespace

bool LanDauNapTheChecker::DaAutoShowPopup() {
    return Run().m_daAutoShowPopup;
}

void LanDauNapTheChecker::Start() {
    if (!TutorialDI::IsCompleteTutorial()) return;
    m_receiveStatus = LanDauNapTheDI::GetReceiveStatus();
    // Only Received ends here; CannotReceive goes on, so the popup can also appear before the
    // first purchase.
    if (m_receiveStatus == ReceiveStatus::Received) {
        GetGameObject().SetActive(false);
        return;
    }
    m_bus = &EventDispatcher::Instance();
    platform::Ref<LanDauNapTheChecker> self(this);
    EventDispatcher::CallbackZero hide = [self] {
        if (auto* checker = self.Get()) checker->GetGameObject().SetActive(false);
    };
    m_action = m_bus->RegisterListener(EventID::LanDauNapThe::OnCollectGift, hide);
    m_registered = true;
    // Checked after the collect listener is registered, because the object must still hide on a
    // claim when the popup was already shown in this run.
    if (Run().m_daAutoShowPopup) return;
    // The transition-end chain outlives the scene: a destroyed checker's handler does nothing.
    SceneTransitioner::eventStatic().m_OnTransitionEnd += [self](const std::string& sceneName) {
        if (auto* checker = self.Get()) checker->OnTransitionEnd(sceneName);
    };
}

void LanDauNapTheChecker::OnDestroy() {
    if (!m_registered) return;
    if (auto* bus = m_bus.Get()) bus->RemoveListener(EventID::LanDauNapThe::OnCollectGift, m_action);
    m_registered = false;
}

void LanDauNapTheChecker::OnTransitionEnd(const std::string& sceneName) {
    if (sceneName != kMainMenu) {
        platform::Log::Info("<color=red>Không hoạt động khi scene vừa load không phải MainMenu</color>",
                            GetGameObject().Name());
        return;
    }
    // The collect listener may have deactivated the object before the transition ended, and then
    // no routine is started.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(ShowWhenFree());
}

platform::Routine LanDauNapTheChecker::ShowWhenFree() {
    co_await platform::RealSeconds(m_checkDelay);
    while (PopupResources::Instance().CountPopupOpen() > 1) co_await platform::RealSeconds(0.5f);
    // Another checker of this run may have opened it meanwhile.
    if (Run().m_daAutoShowPopup) co_return;
    // No co_await lies between the check above and setting the flag, so two waiting routines
    // resumed one after the other cannot both open the popup.
    PopupResources::Instance().OpenPopupForce(m_popupLanDauNapTheName);
    Run().m_daAutoShowPopup = true;
}
