/*
 * Keeps a single recovery timer in step with the energy, driven by the energy change event. Awake
 * listens on the persistent bus and pays the periods already due; each payment posts the event,
 * whose handler replaces the timer with one for the time left. When that timer ends it pays again,
 * and the cycle goes on until the maximum is reached. A payment that gives nothing posts no event,
 * so Awake and TimerRecovery then call the handler themselves.
 */
#include "progress/energy/EnergyManager.h"

#include <algorithm>
#include <any>
#include <limits>
#include <string>

#include "foundation/events/EventID.h"
#include "platform/core/Log.h"
#include "platform/core/SingleInstance.h"
#include "platform/core/World.h"
#include "progress/energy/EnergyDI.h"

using platform::TimeSpan;

EnergyManager* EnergyManager::Instance() {
    return platform::SingleInstance<EnergyManager>::Get();
}

int EnergyManager::GetTimeRemainingToRecovery() const {
    // The clamp comes before the cast because the elapsed time may exceed an int after a long
    // absence. With a period of 300, 120 seconds elapsed gives 180, and 720 gives -420.
    return static_cast<int>(std::clamp<int64_t>(m_recoveryPerSeconds - ElapsedSeconds(),
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

int64_t EnergyManager::ElapsedSeconds() const {
    TimeSpan elapsed = GetWorld().GetClock().Now() - EnergyDI::GetLastTimeRecovery();
    return elapsed.ticks / TimeSpan::kTicksPerSecond;  // truncated toward zero
}

void EnergyManager::Awake() {
    if (!platform::SingleInstance<EnergyManager>::Claim(*this, "Chỉ nên có một EnergyManager ---> xóa"))
        return;

    m_persistentBus = &EventDispatcher::Persistent();
    platform::Ref<EnergyManager> self(this);
    EventDispatcher::CallbackTwo listener = [self](const std::any& energyMax, const std::any& energy) {
        EnergyManager* manager = self.Get();
        if (!manager) return;
        const int* max = std::any_cast<int>(&energyMax);
        const int* current = std::any_cast<int>(&energy);
        if (max && current)
            manager->OnEnergyChanged(*max, *current);
        else
            manager->OnEnergyChanged(EnergyDI::EnergyMax(), EnergyDI::Energy());
    };
    m_action = m_persistentBus->RegisterListener(EventID::Inventory::OnEnergyChanged, listener);

    // The listener must be registered before this call, since a successful recovery relies on its
    // event to start the timer.
    if (!RecoverDuePeriods(false)) OnEnergyChanged(EnergyDI::EnergyMax(), EnergyDI::Energy());
    platform::Log::Info("Energy " + std::to_string(EnergyDI::Energy()) + "/" +
                        std::to_string(EnergyDI::EnergyMax()));
}

void EnergyManager::OnDestroy() {
    if (!platform::SingleInstance<EnergyManager>::Release(*this)) return;
    if (auto* bus = m_persistentBus.Get()) bus->RemoveListener(EventID::Inventory::OnEnergyChanged, m_action);
}

bool EnergyManager::RecoverDuePeriods(bool timerEnded) {
    // Also guards the division below against a period of 0.
    if (m_recoveryPerSeconds <= 0) return false;
    int64_t periods = ElapsedSeconds() / m_recoveryPerSeconds;
    // The wait itself measured a whole period, whatever the rounding of the clock says.
    if (timerEnded) periods = std::max<int64_t>(periods, 1);
    if (periods < 1) return false;
    // With 300 seconds and 5 energy per period, 720 elapsed seconds make 2 periods: 10 energy, and
    // the clock moves on by 600 seconds, leaving 120 towards the next.
    int64_t gain = std::min<int64_t>(periods * m_amountEnergyPerRecovery, std::numeric_limits<int>::max());
    TimeSpan advance{periods * m_recoveryPerSeconds * TimeSpan::kTicksPerSecond};
    return EnergyDI::RecoveryEnergy(static_cast<int>(gain), advance);
}

void EnergyManager::OnEnergyChanged(int energyMax, int energy) {
    if (m_timerRecovery) {
        StopRoutine(m_timerRecovery);
        m_timerRecovery = {};
    }
    if (energy < energyMax) m_timerRecovery = StartRoutine(TimerRecovery());
}

platform::Routine EnergyManager::TimerRecovery() {
    co_await platform::RealSeconds(static_cast<float>(GetTimeRemainingToRecovery()));
    // The handle is cleared before recovering because the change event runs OnEnergyChanged from
    // inside this routine; with the handle still set, it would stop the very routine it is called
    // from.
    m_timerRecovery = {};
    if (!RecoverDuePeriods(true)) OnEnergyChanged(EnergyDI::EnergyMax(), EnergyDI::Energy());
    platform::Log::Info("Recovery Energy");
}
