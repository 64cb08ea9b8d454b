#pragma once
// The one long-lived recovery clock of the energy: every m_recoveryPerSeconds of real time below the
// maximum it gives m_amountEnergyPerRecovery. At its start it makes up for the time the game was closed:
// every whole period that fell due counts (up to the maximum), and the clock moves on by whole periods
// only, so a part-period is never lost. The first manager becomes the instance and survives scene loads;
// a second one destroys itself. It runs at most one timer, and none at or above the maximum. Its start logs
// the energy ("Energy 30/30").

#include <cstdint>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class EnergyManager : public platform::Component {
public:
    // Scene values.
    int m_recoveryPerSeconds = 300;
    int m_amountEnergyPerRecovery = 5;

    // The live manager, or none (never made on demand).
    static EnergyManager* Instance();

    // Whole seconds left until the next recovery: the period minus the seconds since the last one;
    // 0 or less once one is due.
    int GetTimeRemainingToRecovery() const;
    // Whether a recovery timer runs.
    bool IsTimerRunning() const { return m_timerRecovery.Running(); }

    void Awake() override;
    void OnDestroy() override;

private:
    int64_t ElapsedSeconds() const;
    // Gives the whole periods due since the last recovery (at least one when a timer ran out); true when
    // energy was given, whose change event then restarts the timer.
    bool RecoverDuePeriods(bool timerEnded);
    // Stops the running timer; starts a new one while the energy is below the maximum.
    void OnEnergyChanged(int energyMax, int energy);
    platform::Routine TimerRecovery();

    platform::RoutineHandle m_timerRecovery;
    platform::Ref<EventDispatcher> m_persistentBus;
    ListenerKey m_action;
};
