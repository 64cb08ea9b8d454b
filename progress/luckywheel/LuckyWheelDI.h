#pragma once
// The lucky wheel: one material per spin, drawn by weight from the slots of `lucky_wheel` (in slot
// order). A spin is paid with the free spin (once every 3600 s of wall-clock time), a video spin
// (5 a day plus the VIP bonus) or a spin ticket "ve quay".
//
// clang-format off
//   auto spun = LuckyWheelDI::Spin(LuckyWheelSpin::ByFree);   // none: not available, nothing spent
//   if (spun) TurnTheWheelTo(spun->index), Show(spun->item);
// clang-format on

#include <optional>
#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/luckywheel/LuckyWheelDM.h"
#include "storage/datasystem/TableBangTiLe.h"

// How a spin is paid.
enum class LuckyWheelSpin { ByFree = 0, ByAds = 1, ByVeQuay = 2 };

struct LuckyWheelSpinResult {
    int index = -1;
    StringIntPair item;
};

class LuckyWheelDI {
public:
    LuckyWheelDI() = delete;

    static constexpr const char* kPath = "Lucky Wheel";
    static constexpr const char* kVeQuay = "ve quay";
    static constexpr int maxSpinByAds = 5;
    static constexpr int kSecondsBetweenFreeSpins = 3600;

    static LuckyWheelDM Load();
    static void Save(const LuckyWheelDM& dataModel);

    // 5 + the whole part of the VIP bonus "tang luot xem ads de nhan luot quay lucky wheel".
    static int MaxSpinByAds();
    static int GetSpinByAdsRemaining();
    static void PlusSpinedByAds();
    // max(0, 3600 − whole seconds since the last free spin); a stamp that does not parse counts as a
    // free spin long ago (logged).
    static int GetTimeRemainingToSpinFree();
    static void SetTimeSpinFreeToNow();

    // The slots' rewards in slot order.
    static std::vector<StringIntPair> GetListItem();
    // The reward of one slot; none without a row.
    static std::optional<StringIntPair> GetItem(int index);
    // Slot index to weight, in slot order.
    static DataSystem::BangTiLe<int> GetBangTiLe();
    // The day's start: no video spins used.
    static void ResetNewDay();

    // One spin paid in that way. It checks that the way is available, draws the slot (r in [0, 100))
    // and reads its reward, and only then pays (stores the free spin's time, counts the video spin or
    // spends the ticket), grants the reward, adds one "quay lucky wheel" and posts `OnSpinByFree` or
    // `OnSpinByAds`. None, with nothing spent, when the way is not available; a table whose weights stop
    // short of r fails (std::runtime_error "Bảng tỉ lệ không có tổng bằng 100") before anything is spent.
    static std::optional<LuckyWheelSpinResult> Spin(LuckyWheelSpin way);
    static std::optional<LuckyWheelSpinResult> Spin(LuckyWheelSpin way, float luckyNumber);
};
