/*
 * Gives out the first top-up gift once. Eligibility combines two sources: the purchase counter in
 * the action history and the claim flag in this feature's own document. The gift contents are JSON
 * texts in game data, parsed on demand, and NhanQua ties the check, the reads, the save and the
 * grants together.
 */
#include "progress/rewards/LanDauNapTheDI.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/utility/StringIntPairExtension.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;

namespace {

std::string GiftData(const char* id) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        "SELECT data_json FROM lan_dau_nap_the WHERE id = ?", {std::string(id)});
    if (!json) throw std::runtime_error(std::string("lan_dau_nap_the has no row '") + id + "'");
    return *json;
}

}  // namespace

LanDauNapTheDM LanDauNapTheDI::Load() {
    return ProgressStore::Load<LanDauNapTheDM>(kPath);
}

void LanDauNapTheDI::Save(const LanDauNapTheDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

ReceiveStatus LanDauNapTheDI::GetReceiveStatus() {
    if (UserActionHistoryDI::GetValue(UserActionLibrary::muaIAP) <= 0) return ReceiveStatus::CannotReceive;
    return Load().daNhan ? ReceiveStatus::Received : ReceiveStatus::CanReceive;
}

// The claim flag is tested before the counter, so a claimed document gives Received even with a
// counter of 0, where the overload without arguments gives CannotReceive.
ReceiveStatus LanDauNapTheDI::GetReceiveStatus(const LanDauNapTheDM& dataModel) {
    if (dataModel.daNhan) return ReceiveStatus::Received;
    return UserActionHistoryDI::GetValue(UserActionLibrary::muaIAP) > 0 ? ReceiveStatus::CanReceive
                                                                        : ReceiveStatus::CannotReceive;
}

TrangBiData LanDauNapTheDI::GetQuaTrangBi() {
    try {
        return nlohmann::json::parse(GiftData("vu khi")).get<TrangBiData>();
    } catch (const nlohmann::json::exception& e) {
        // Turns JSON errors into the same exception type that GiftData throws for a missing row,
        // so callers handle a single type.
        throw std::runtime_error(std::string("lan_dau_nap_the 'vu khi' holds no item: ") + e.what());
    }
}

std::vector<StringIntPair> LanDauNapTheDI::GetListQuaNguyenLieu() {
    return StringIntPairExtension::FromJsonToList(GiftData("nguyen lieu"), "id", "amount");
}

bool LanDauNapTheDI::NhanQua() {
    LanDauNapTheDM data = Load();
    if (GetReceiveStatus(data) != ReceiveStatus::CanReceive) return false;
    // Both gifts are parsed before the flag is set, so malformed data throws and leaves the gift
    // claimable.
    TrangBiData item = GetQuaTrangBi();
    std::vector<StringIntPair> materials = GetListQuaNguyenLieu();
    data.daNhan = true;
    // Saved ahead of the grants, so a grant that throws cannot lead to a second claim.
    Save(data);
    InventoryDI::AddTrangBiData(item);
    InventoryDI::PlusNguyenLieu(materials);
    return true;
}
