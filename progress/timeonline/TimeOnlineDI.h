#pragma once
// The seconds spent in the game today and the gifts at minute marks of them (table `qua_online`),
// each mark claimable once per day once the minutes online reach it. The counting itself is the
// TimeOnlineManager's.

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "platform/core/DateTime.h"
#include "progress/timeonline/TimeOnlineDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class TimeOnlineDI {
public:
    TimeOnlineDI() = delete;

    static constexpr const char* kPath = "Time Online";

    static TimeOnlineDM Load();
    static void Save(const TimeOnlineDM& dataModel);

    // The saved seconds of the recorded day (without the manager's unsaved ones).
    static int GetSecondsOnline();
    // Adds saved seconds; a negative count is refused (logged).
    static void PlusTimeOnline(int seconds);
    // A new day: no seconds, no claims, today as the recorded day.
    static void ResetTimeOnline();
    // The recorded day; a stamp that does not parse is the earliest date (logged), never today.
    static platform::DateTime GetDayOfRecord();

    // The marks in minutes, ascending.
    static std::vector<int> GetListMocTimeHasGift();
    // A mark's gifts in their order; a mark without a row fails (std::runtime_error).
    static std::vector<StringIntPair> GetListGiftOfMocTime(int minutes);
    // CannotReceive below the mark, Received once claimed today, else CanReceive.
    static DataSystem::ReceiveStatus GetReceiveStatus(int minutes);
    static DataSystem::ReceiveStatus GetReceiveStatus(const TimeOnlineDM& dataModel, int minutesOnline,
                                                      int minutes);
    static bool IsHasGiftCanReceive();
    // False unless CanReceive. The claim is saved before its gifts are granted (one materials event).
    static bool NhanQuaOnline(int minutes);
};
