/*
 * Decides whether the daily gift can be claimed from two inputs, the stored claim day and the
 * level that VipDI derives from the points. The three-argument GetReceiveStatus holds the rule,
 * and the other checks load the inputs and hand them to it.
 */
#include "progress/vip/BongLocDI.h"

#include "foundation/utility/DateTimeExtension.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "progress/common/ProgressStore.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;

BongLocDM BongLocDI::Load() {
    return ProgressStore::Load<BongLocDM>(kPath);
}

void BongLocDI::Save(const BongLocDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

std::vector<StringIntPair> BongLocDI::GetListGiftOfVipLevel(int vipLevel) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "SELECT gift_nguyen_lieu FROM bong_loc_hang_ngay WHERE vip_level = ?", {vipLevel});
    // A level without a gift text counts as having no gift, not as an error.
    if (!json) return {};
    return StringIntPairExtension::FromJsonToList(*json, "id", "so_luong");
}

ReceiveStatus BongLocDI::GetReceiveStatus(int vipLevel) {
    return GetReceiveStatus(Load(), VipDI::GetVIPLevel(), vipLevel);
}

ReceiveStatus BongLocDI::GetReceiveStatus(const BongLocDM& dataModel, int currentVipLevel, int vipLevel) {
    // The level is tested before the day. After a claim at level 3 and a rise to 4 on the same
    // day, level 3 gives CannotReceive and level 4 gives Received.
    if (vipLevel != currentVipLevel) return ReceiveStatus::CannotReceive;
    return DateTimeExtension::IsToday(dataModel.ngayNhanGanNhat) ? ReceiveStatus::Received
                                                                 : ReceiveStatus::CanReceive;
}

bool BongLocDI::IsHasBongLocCanReceive() {
    // Document and level are read once for the whole loop; at most one level can equal the current
    // one.
    BongLocDM data = Load();
    int current = VipDI::GetVIPLevel();
    for (int level = 1; level <= VipDI::GetVipLevelMax(); ++level)
        if (GetReceiveStatus(data, current, level) == ReceiveStatus::CanReceive) return true;
    return false;
}
