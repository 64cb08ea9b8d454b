#pragma once
// VIP points and the VIP level they reach (0 to 9, by the thresholds of `vip`), the one-time gift of each
// level, and the bonuses of `vip_bonus`, summed over every level up to the current one.

#include <optional>
#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/vip/VipDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class VipDI {
public:
    VipDI() = delete;

    static constexpr const char* kPath = "Vip";
    static constexpr const char* kIconPath = "QuyToc/Icon/{0}";
    // What the VIP popup shows when a claim of a one-time gift is refused.
    static constexpr const char* kToastReceiveRefused = "Do you want to hack?    :))))";

    static VipDM Load();
    static void Save(const VipDM& dataModel);

    // Adds points and posts `OnVipPointChanged`; a negative amount is refused (logged).
    static void PlusVIPPoint(int vipPoint);
    static int GetVipLevelMax() { return 9; }
    static int GetVIPLevel();
    // The level of a number of points: the highest level whose requirement is at most the points.
    static int GetVIPLevelOfPoint(int vipPoint);
    static VipInfo GetVipInfo();

    // A level's one-time gift; empty for a level without a row.
    static std::vector<StringIntPair> GetListGift(int vipLevel);
    static std::optional<std::string> GetKeyNameVip(int vipLevel);
    static std::optional<std::string> GetNameVip(int vipLevel);
    static std::optional<std::string> GetKeyNoiDungVip(int vipLevel);
    // The level's icon sprite "QuyToc/Icon/<link_icon>"; none for a level without a row.
    static std::optional<std::string> GetVipIcon(int vipLevel);

    // Received once claimed; CannotReceive above the current level; else CanReceive.
    static DataSystem::ReceiveStatus GetReceiveStatus(int vipLevel);
    static DataSystem::ReceiveStatus GetReceiveStatus(const VipDM& dataModel, int vipLevel);
    // Some level from 1 to 9 can be claimed.
    static bool IsHasGiftCanReceive();
    // Claims a level's one-time gift: only a level reached and not yet claimed (false, logged, nothing
    // changed otherwise). The claim is saved first, then the gift is granted, then `Vip.OnCollectGift`
    // is posted.
    static bool ReceiveGift(int vipLevel);

    // The bonus at the current level: its values of every level up to it added up (0 without rows).
    static float GetVipBonusValue(const std::string& bonusID);
    // The same at a given VIP level.
    static float GetVipBonusValue(const std::string& bonusID, int vipLevel);
};
