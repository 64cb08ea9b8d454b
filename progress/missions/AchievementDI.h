#pragma once
// Achievements (table `achievement`): life-long goals over the action counters, never reset, each
// with a ladder of milestones (`achievement_landmark`, indexes 0, 1, 2, ...) paying rubies, claimed
// one after the other. An achievement without a milestone at its index is complete ("max"). Four
// take their progress from elsewhere: "achie_7" the adventure stars, "achie_17" whole hours online,
// "achie_18" the VIP level, and "achie_13", which has no rule, stays at 0 and is never claimable.

#include <string>
#include <vector>

#include "progress/missions/AchievementDM.h"
#include "storage/db/QueryTable.h"

class AchievementDI {
public:
    AchievementDI() = delete;

    static constexpr const char* kPath = "Achievement";
    static constexpr const char* kStatusNonMax = "non-max";
    static constexpr const char* kStatusMax = "max";
    inline static const std::vector<std::string> m_listAchieSpecial = {"achie_7", "achie_13", "achie_17",
                                                                       "achie_18"};

    static AchievementDM Load();
    static void Save(const AchievementDM& dataModel);

    // Every column of `achievement` by `index`, plus "tien_do", "request" and "diamond" (INTEGER, NULL
    // on a "max" row), "moc_hien_tai" (INTEGER) and "status" ("non-max" or "max"). Entries missing from
    // the document are added (one save).
    static Kovalt::QueryTable GetAchievementData();
    // The saved entry; a missing one is added at index 0 and saved.
    static Achievement_E GetAchievement(const std::string& id);
    // The milestone's request and rubies; false, outputs untouched, when there is none.
    static bool GetDataOfMoc(const std::string& achieID, int moc, int& request, int& diamond);
    // The achievement's progress; an id without a row fails (std::runtime_error).
    static int GetTienDo(const std::string& achieID);
    // The rubies of a milestone; a milestone without a row fails (std::runtime_error).
    static int GetRubyOfAchievement(const std::string& achieID, int moc);
    // Claims milestone `moc`: false, with nothing changed, unless it is the current index, it exists,
    // the progress reached its request and its rubies can be granted. The next index is saved before
    // the rubies are granted.
    static bool NhanQuaMoc(const std::string& achieID, int moc);
    // Some listed "non-max" row reached its request.
    static bool IsHasGiftCanReceive();
    // The progress of a special achievement; any other id leaves it unchanged.
    static void SetTienDo_Special(const std::string& achieID, const std::vector<std::string>& listActionID,
                                  int& tienDo);

    static void AddAchievement(const std::string& id);
    // One more on an entry's index (added first when missing).
    static void IncreaseMoc(const std::string& achieID);
};
