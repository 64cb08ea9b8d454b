#pragma once
// The player's VIP standing, document "Vip" (shared by all characters), and the VIP daily gift's last
// claim, document "Bong loc".

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct VipDM {
    int vipPoint = 0;
    // The levels whose one-time gift was claimed, in claim order.
    std::vector<int> listVipLevelReceivedGift;
    // Kept in the document; nothing reads or changes it.
    std::string ngayNhanGiftDailyGanNhat = "06-11-1997 09:45:03";

    PROGRESS_JSON_FIELDS(VipDM, vipPoint, listVipLevelReceivedGift, ngayNhanGiftDailyGanNhat)
};

// The VIP popup's progress view (never saved): the points, the requirement of the current level and of
// the next one (equal at the top level), and the level.
struct VipInfo {
    int vipPoint = 0;
    int vipPointMin = 0;
    int vipPointMax = 0;
    int vipLevel = 0;
};

struct BongLocDM {
    // The day ("dd-MM-yyyy") of the last daily-gift claim.
    std::string ngayNhanGanNhat = "06-11-1997";

    PROGRESS_JSON_FIELDS(BongLocDM, ngayNhanGanNhat)
};
