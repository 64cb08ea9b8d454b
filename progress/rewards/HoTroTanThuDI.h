#pragma once
// The newcomer gifts (`ho_tro_tan_thu`): seven day gifts claimed strictly in order, at most one per
// calendar day.

#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/rewards/HoTroTanThuDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class HoTroTanThuDI {
public:
    HoTroTanThuDI() = delete;

    static constexpr const char* kPath = "Ho tro tan thu";
    static constexpr int kSoNgay = 7;

    static HoTroTanThuDM Load();
    static void Save(const HoTroTanThuDM& dataModel);

    // Received up to the last claimed day; CanReceive only for the day after it and only when nothing
    // was claimed today; else CannotReceive.
    static DataSystem::ReceiveStatus GetReceiveStatus(int day);
    // The gifts of all days in day order (item i is day i + 1).
    static std::vector<StringIntPair> GetGiftAllDay();
    // A day without a row fails (std::runtime_error).
    static StringIntPair GetGift(int day);
    // False unless CanReceive; the day is saved before its gift is granted.
    static bool NhanQuaNgay(int day);
    static int GetNhanQuaDenNgay();
    // All seven days claimed.
    static bool IsFinishHoTroTanThu();
    static bool IsReceivedToday();
};
