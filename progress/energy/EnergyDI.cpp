/*
 * Changes the energy document by loading it, editing the copy, saving it and only then posting the
 * event, so a listener that loads the energy again sees the new amount. The recovery stamp in the
 * same document moves in two ways: a spend that ends below the maximum sets it to now, and a
 * recovery pushes it forward by the periods paid out. Grants leave it alone.
 */
#include "progress/energy/EnergyDI.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/ProgressStore.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/datasystem/GameData.h"

using DataSystem::Globalization::StringFormat;

namespace {

platform::DateTime Now() {
    return platform::World::Current().GetClock().Now();
}

// Both values must stay plain ints in this order: EnergyManager's listener casts them back to int
// and otherwise loads the energy itself.
void PostChanged(int energyMax, int energy) {
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnEnergyChanged, energyMax, energy);
    EventDispatcher::Persistent().PostEvent(EventID::Inventory::OnEnergyChanged, energyMax, energy);
}

void SaveAndPost(const EnergyDM& data, int energyMax) {
    ProgressStore::Save(EnergyDI::kPath, data);
    PostChanged(energyMax, data.energy);
}

platform::DateTime ParseOrNow(const std::string& stamp) {
    auto parsed = StringFormat::TryStringToDateTime(stamp, StringFormat::DateTimeFormat::DateAndTime);
    if (parsed) return *parsed;
    platform::Log::Warning("<color=red>lastTimeRecovery không hợp lệ: \"" + stamp + "\"</color>");
    return Now();
}

}  // namespace

EnergyDM EnergyDI::Load() {
    return ProgressStore::Load<EnergyDM>(kPath);
}

int EnergyDI::Energy() {
    return Load().energy;
}

int EnergyDI::EnergyMax() {
    return CalculateEnergyMax(CharacterLevelDI::GetLevel());
}

int EnergyDI::CalculateEnergyMax(int characterLevel) {
    return m_defaultEnergy +
           static_cast<int>(DataSystem::GameData().GetObject<int64_t>(
               "SELECT sum(energy) FROM character_level WHERE level <= ?", {characterLevel}));
}

void EnergyDI::PlusEnergy(int amount) {
    if (amount < 0) {
        platform::Log::Info("<color=red>Không thể cộng energy âm: " + std::to_string(amount) + "</color>");
        return;
    }
    int energyMax = EnergyMax();
    EnergyDM data = Load();
    // The sum is made in 64 bits and capped at the largest int, so a huge grant cannot wrap round
    // to a negative amount.
    data.energy = static_cast<int>(
        std::min<int64_t>(static_cast<int64_t>(data.energy) + amount, std::numeric_limits<int>::max()));
    SaveAndPost(data, energyMax);
}

bool EnergyDI::MinusEnergy(int amount) {
    if (amount == 0) return true;
    if (amount < 0) return false;
    EnergyDM data = Load();
    if (data.energy < amount) return false;
    int energyMax = EnergyMax();
    data.energy -= amount;
    // Time spent at the maximum must not count as waiting, or the next check would pay the spent
    // energy straight back. With a maximum of 30, spending 5 from 30 leaves 25 and a stamp of now;
    // spending 3 from 35 leaves 32 and the old stamp.
    if (data.energy < energyMax) SetLastTimeRecovery_NoSave(data);
    ProgressStore::Save(kPath, data);
    // Counted before the event goes out, so listeners already find this spend in the history.
    UserActionHistoryDI::PlusValue(UserActionLibrary::suDungEnergy, amount);
    PostChanged(energyMax, data.energy);
    return true;
}

bool EnergyDI::RecoveryEnergy(int amount, platform::TimeSpan elapsedPeriods) {
    int energyMax = EnergyMax();
    EnergyDM data = Load();
    if (data.energy >= energyMax) return false;
    // A negative amount counts as 0, and the maximum cuts the gain: 28 of 30 plus 5 gives 30.
    data.energy = std::min(energyMax, data.energy + std::max(amount, 0));
    // Moving on from the old stamp instead of from now keeps the part-period: 12 minutes waited
    // with 10 paid out leaves 2 minutes counted.
    data.lastTimeRecovery = StringFormat::DateTimeToString(ParseOrNow(data.lastTimeRecovery) + elapsedPeriods,
                                                           StringFormat::DateTimeFormat::DateAndTime);
    SaveAndPost(data, energyMax);
    return true;
}

platform::DateTime EnergyDI::GetLastTimeRecovery() {
    return ParseOrNow(Load().lastTimeRecovery);
}

// Changes only the caller's copy; the caller has to save it.
void EnergyDI::SetLastTimeRecovery_NoSave(EnergyDM& dataModel) {
    dataModel.lastTimeRecovery =
        StringFormat::DateTimeToString(Now(), StringFormat::DateTimeFormat::DateAndTime);
}
