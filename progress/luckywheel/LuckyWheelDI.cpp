/*
 * Runs the lucky wheel: it works out which kinds of spin are available, draws a slot by weight,
 * takes payment and grants the reward. Spin ties the parts together, using IsAvailable before the
 * draw and Pay after it. The time of the last free spin and the count of video spins live in one
 * stored document, which each change loads, edits and saves whole; tickets are held in the
 * inventory. Slots and weights come from the game data.
 */
#include "progress/luckywheel/LuckyWheelDI.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/utility/RandomExtension.h"
#include "foundation/utility/StringFormat.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/common/WholeNumber.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "progress/vip/VipBonusLibrary.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/GameData.h"

using DataSystem::Globalization::StringFormat;

namespace {

platform::DateTime Now() {
    return platform::World::Current().GetClock().Now();
}

StringIntPair ReadSlot(const std::string& json) {
    return StringIntPairExtension::FromJson(json, "id", "amount");
}

// Only looks and changes nothing, so a refused spin leaves no trace. A value outside the enum
// counts as not available.
bool IsAvailable(LuckyWheelSpin way) {
    switch (way) {
        case LuckyWheelSpin::ByFree:
            return LuckyWheelDI::GetTimeRemainingToSpinFree() <= 0;
        case LuckyWheelSpin::ByAds:
            return LuckyWheelDI::GetSpinByAdsRemaining() > 0;
        case LuckyWheelSpin::ByVeQuay:
            return InventoryDI::GetNguyenLieuAmount(LuckyWheelDI::kVeQuay) >= 1;
    }
    return false;
}

// Each way leaves the mark that IsAvailable reads next time: a new timestamp, a higher count or
// one ticket fewer. Only the ticket case passes on a result that can be false.
bool Pay(LuckyWheelSpin way) {
    switch (way) {
        case LuckyWheelSpin::ByFree:
            LuckyWheelDI::SetTimeSpinFreeToNow();
            return true;
        case LuckyWheelSpin::ByAds:
            LuckyWheelDI::PlusSpinedByAds();
            return true;
        case LuckyWheelSpin::ByVeQuay:
            return InventoryDI::MinusNguyenLieu(LuckyWheelDI::kVeQuay, 1);
    }
    return false;
}

}  // namespace

LuckyWheelDM LuckyWheelDI::Load() {
    return ProgressStore::Load<LuckyWheelDM>(kPath);
}

void LuckyWheelDI::Save(const LuckyWheelDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

int LuckyWheelDI::MaxSpinByAds() {
    float bonus = VipDI::GetVipBonusValue(VipBonusLibrary::tang_luot_xem_ads_de_nhan_luot_quay_lucky_wheel);
    return maxSpinByAds + WholeNumber::Truncate(bonus);
}

int LuckyWheelDI::GetSpinByAdsRemaining() {
    // Can go below zero if the VIP bonus shrinks after spins were used: 7 used against a limit of
    // 5 gives -2. Callers should therefore test for more than 0 and not for a nonzero value.
    return MaxSpinByAds() - Load().spinedByAdsToday;
}

void LuckyWheelDI::PlusSpinedByAds() {
    // The whole document is loaded before the edit, so saving it keeps the time of the last free
    // spin.
    LuckyWheelDM data = Load();
    data.spinedByAdsToday += 1;
    Save(data);
}

int LuckyWheelDI::GetTimeRemainingToSpinFree() {
    std::string stamp = Load().lastTimeSpinFree;
    // Must use the same format as SetTimeSpinFreeToNow, or the stored time no longer parses and
    // the free spin counts as ready.
    auto last = StringFormat::TryStringToDateTime(stamp, StringFormat::DateTimeFormat::DateAndTime);
    if (!last) {
        platform::Log::Warning("<color=red>lastTimeSpinFree không hợp lệ: \"" + stamp + "\"</color>");
        return 0;
    }
    // Cutting off the fraction keeps the spin from opening early: after 3599.9 s this gives 3599,
    // so 1 second remains.
    int64_t elapsed = (Now() - *last).ticks / platform::TimeSpan::kTicksPerSecond;  // truncated
    int64_t remaining = kSecondsBetweenFreeSpins - elapsed;
    // After 1000 s this gives 2600; after 5000 s the difference is -1400 and becomes 0. The upper
    // limit keeps the cast within int when the stored time lies far in the future.
    return static_cast<int>(std::clamp<int64_t>(remaining, 0, std::numeric_limits<int>::max()));
}

void LuckyWheelDI::SetTimeSpinFreeToNow() {
    LuckyWheelDM data = Load();
    data.lastTimeSpinFree = StringFormat::DateTimeToString(Now(), StringFormat::DateTimeFormat::DateAndTime);
    Save(data);
}

std::vector<StringIntPair> LuckyWheelDI::GetListItem() {
    std::vector<StringIntPair> items;
    for (const auto& row :
         DataSystem::GameData().GetData("SELECT data_json FROM lucky_wheel ORDER BY `index`"))
        items.push_back(ReadSlot(row[0].AsText()));
    return items;
}

std::optional<StringIntPair> LuckyWheelDI::GetItem(int index) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "SELECT data_json FROM lucky_wheel WHERE `index` = ?", {index});
    if (!json) return std::nullopt;
    return ReadSlot(*json);
}

DataSystem::BangTiLe<int> LuckyWheelDI::GetBangTiLe() {
    DataSystem::BangTiLe<int> table;
    for (const auto& row :
         DataSystem::GameData().GetData("SELECT `index`, ti_le FROM lucky_wheel ORDER BY `index`"))
        table.emplace_back(static_cast<int>(row[0].AsInt64()), row[1].AsFloat());
    return table;
}

// Only the video count is cleared. The wait for the free spin carries on across the change of day.
void LuckyWheelDI::ResetNewDay() {
    LuckyWheelDM data = Load();
    data.spinedByAdsToday = 0;
    Save(data);
}

std::optional<LuckyWheelSpinResult> LuckyWheelDI::Spin(LuckyWheelSpin way) {
    return Spin(way, RandomExtension::Roll());
}

// Takes the lucky number from the caller, so a given number and table lead to the same slot.
std::optional<LuckyWheelSpinResult> LuckyWheelDI::Spin(LuckyWheelSpin way, float luckyNumber) {
    if (!IsAvailable(way)) {
        platform::Log::Info("<color=red>Không còn lượt quay này</color>");
        return std::nullopt;
    }
    RandomExtension::LogLuckyNumber(luckyNumber);
    // With weights 30, 50 and 20 in slot order, a number of 45 lands in the second slot.
    auto index =
        RandomExtension::PickFromBangTiLe(GetBangTiLe(), luckyNumber, [](float weight) { return weight; });
    if (!index) throw std::runtime_error(DataSystem::TableBangTiLe::kSumError);
    std::optional<StringIntPair> item = GetItem(*index);
    if (!item) throw std::runtime_error("lucky_wheel has no slot " + std::to_string(*index));
    // Payment comes after every step that can fail for lack of data, so a broken table costs the
    // player nothing; the reward is granted only once payment succeeds.
    if (!Pay(way)) return std::nullopt;

    InventoryDI::PlusNguyenLieu(*item);
    UserActionHistoryDI::PlusValue(UserActionLibrary::quay_luckyWheel, 1);
    // Posted after the payment is stored, so listeners that read the remaining spins see the new
    // state. A ticket spin posts neither event.
    if (way == LuckyWheelSpin::ByFree)
        EventDispatcher::Instance().PostEvent(EventID::LuckyWheel::OnSpinByFree);
    if (way == LuckyWheelSpin::ByAds) EventDispatcher::Instance().PostEvent(EventID::LuckyWheel::OnSpinByAds);
    return LuckyWheelSpinResult{*index, *item};
}
