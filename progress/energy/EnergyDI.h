#pragma once
// Energy, spent to enter an adventure level: its maximum grows with the selected character's level and it
// refills over real time while below the maximum (EnergyManager). Grants may push it above the maximum;
// recovery never does. Every change posts `OnEnergyChanged` (maximum, energy) on the scene bus, then on the
// persistent bus.

#include "platform/core/DateTime.h"
#include "progress/energy/EnergyDM.h"

class EnergyDI {
public:
    EnergyDI() = delete;

    static constexpr const char* kPath = "Energy";
    static constexpr int m_defaultEnergy = 20;

    static EnergyDM Load();
    static int Energy();
    // The maximum of the selected character's level.
    static int EnergyMax();
    // 20 + the energy of the `character_level` rows up to the level.
    static int CalculateEnergyMax(int characterLevel);

    // Adds without a cap and without touching the recovery clock; a negative amount is refused (logged).
    static void PlusEnergy(int amount);
    // Spends: 0 is true at once; false, with nothing changed, when less is held or the amount is negative.
    // Falling below the maximum starts the recovery period again from now.
    static bool MinusEnergy(int amount);
    // Recovery: below the maximum, adds up to the maximum and moves the clock on by `elapsedPeriods`
    // (the whole periods that fell due); at or above it nothing happens. True when energy was given.
    static bool RecoveryEnergy(int amount, platform::TimeSpan elapsedPeriods);

    // The start of the running period. A stamp that does not parse counts as now (logged), so recovery
    // goes on from here instead of failing at every start.
    static platform::DateTime GetLastTimeRecovery();
    static void SetLastTimeRecovery_NoSave(EnergyDM& dataModel);
};
