#pragma once
// The VIP daily gift: only the current VIP level's gift, once per calendar day (the day of the last
// claim counts, whatever level it was claimed at).

#include <string>
#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/vip/VipDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class BongLocDI {
public:
    BongLocDI() = delete;

    static constexpr const char* kPath = "Bong loc";

    static BongLocDM Load();
    static void Save(const BongLocDM& dataModel);

    static std::vector<StringIntPair> GetListGiftOfVipLevel(int vipLevel);
    // CannotReceive unless it is the current VIP level; Received when claimed today; else CanReceive.
    static DataSystem::ReceiveStatus GetReceiveStatus(int vipLevel);
    static DataSystem::ReceiveStatus GetReceiveStatus(const BongLocDM& dataModel, int currentVipLevel,
                                                      int vipLevel);
    // Some level from 1 to 9 can be claimed (so never at VIP level 0).
    static bool IsHasBongLocCanReceive();
    // Claims today's gift of the current VIP level: false unless it can be received; otherwise grants it,
    // then stores today as the day of the claim. Posts only the grant's own events.
    static bool NhanQuaQuyToc(int vipLevel);
};
