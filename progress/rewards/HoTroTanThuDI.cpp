/*
 * Works out which newcomer day gift may be claimed, reads the gifts from game data and records
 * each claim. The only progress state is one stored document, loaded afresh by every status query,
 * so no result is cached between calls. A claim passes through the status check, the gift lookup,
 * the save and then the inventory.
 */
#include "progress/rewards/HoTroTanThuDI.h"

#include <stdexcept>

#include "foundation/utility/DateTimeExtension.h"
#include "foundation/utility/StringFormat.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/InventoryDI.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;
using DataSystem::Globalization::StringFormat;

namespace {

StringIntPair FromRow(const Kovalt::QueryRow& row) {
    return {row["nguyen_lieu_id"].AsText(), static_cast<int32_t>(row["nguyen_lieu_amount"].AsInt64())};
}

}  // namespace

HoTroTanThuDM HoTroTanThuDI::Load() {
    return ProgressStore::Load<HoTroTanThuDM>(kPath);
}

void HoTroTanThuDI::Save(const HoTroTanThuDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

ReceiveStatus HoTroTanThuDI::GetReceiveStatus(int day) {
    HoTroTanThuDM data = Load();
    // With day 3 as the last claimed, days 1 to 3 are Received, day 4 is open unless the stored
    // date is today, and day 5 must wait. Day 0 or below also lands here, because the counter
    // starts at 0.
    if (day <= data.nhanQuaDenNgay) return ReceiveStatus::Received;
    if (DateTimeExtension::IsToday(data.ngayNhanGanNhat) || day != data.nhanQuaDenNgay + 1)
        return ReceiveStatus::CannotReceive;
    return ReceiveStatus::CanReceive;
}

std::vector<StringIntPair> HoTroTanThuDI::GetGiftAllDay() {
    std::vector<StringIntPair> gifts;
    for (const auto& row : DataSystem::GameData().GetData("SELECT * FROM ho_tro_tan_thu ORDER by day"))
        gifts.push_back(FromRow(row));
    return gifts;
}

StringIntPair HoTroTanThuDI::GetGift(int day) {
    auto row = DataSystem::GameData().GetFirstRow("SELECT * FROM ho_tro_tan_thu WHERE day = ?", {day});
    if (!row) throw std::runtime_error("ho_tro_tan_thu has no day " + std::to_string(day));
    return FromRow(*row);
}

bool HoTroTanThuDI::NhanQuaNgay(int day) {
    if (GetReceiveStatus(day) != ReceiveStatus::CanReceive) return false;
    // Read before the document changes, so a day without a row throws while the claim is still
    // open.
    StringIntPair gift = GetGift(day);
    HoTroTanThuDM data = Load();
    data.nhanQuaDenNgay = day;
    data.ngayNhanGanNhat = StringFormat::DateTimeToString(platform::World::Current().GetClock().Now(),
                                                          StringFormat::DateTimeFormat::OnlyDate);
    Save(data);
    InventoryDI::PlusNguyenLieu(gift);
    return true;
}

int HoTroTanThuDI::GetNhanQuaDenNgay() {
    return Load().nhanQuaDenNgay;
}

bool HoTroTanThuDI::IsFinishHoTroTanThu() {
    return Load().nhanQuaDenNgay >= kSoNgay;
}

bool HoTroTanThuDI::IsReceivedToday() {
    return DateTimeExtension::IsToday(Load().ngayNhanGanNhat);
}
