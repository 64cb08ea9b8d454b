#pragma once
// The first top-up gift (`lan_dau_nap_the`): one equipment item and a list of materials, claimable once,
// after the first completed cash purchase (the action counter "mua iap" above 0).

#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/inventory/TrangBiData.h"
#include "progress/rewards/HoTroTanThuDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class LanDauNapTheDI {
public:
    LanDauNapTheDI() = delete;

    static constexpr const char* kPath = "Lan dau nap the";

    static LanDauNapTheDM Load();
    static void Save(const LanDauNapTheDM& dataModel);

    // CannotReceive before the first cash purchase; Received once claimed; else CanReceive.
    static DataSystem::ReceiveStatus GetReceiveStatus();
    static DataSystem::ReceiveStatus GetReceiveStatus(const LanDauNapTheDM& dataModel);
    // The item of the row 'vu khi'; a missing row or an item that does not parse fails
    // (std::runtime_error).
    static TrangBiData GetQuaTrangBi();
    // The materials of the row 'nguyen lieu'; a missing row fails (std::runtime_error).
    static std::vector<StringIntPair> GetListQuaNguyenLieu();
    // False unless CanReceive. Both gifts are read first, the claim is saved, then the item goes to the
    // selected character's inventory and the materials are granted (one materials event).
    static bool NhanQua();
};
