/*
 * Records one check-in per day and hands out the gifts of two cycles that advance together but
 * restart separately. DiemDanh is the step that raises both counts; the status methods compare a
 * count with a milestone and the list of claims, and Claim serves both cycles through pointers to
 * the list, status rule and gift reader of one of them. The three pointers passed must therefore
 * belong to the same cycle.
 */
#include "progress/rewards/DiemDanhHangNgayDI.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/utility/DateTimeExtension.h"
#include "foundation/utility/StringFormat.h"
#include "foundation/utility/StringIntPairExtension.h"
#include "platform/core/World.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/InventoryDI.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"
#include "storage/datasystem/GameData.h"

using DataSystem::ReceiveStatus;
using DataSystem::Globalization::StringFormat;

namespace {

// Looks for the claim before the count, because a claimed milestone stays at or below the count
// and would otherwise read as CanReceive again.
ReceiveStatus Status(const std::vector<int>& claimed, int count, int mocQua) {
    if (std::find(claimed.begin(), claimed.end(), mocQua) != claimed.end()) return ReceiveStatus::Received;
    if (count < mocQua) return ReceiveStatus::CannotReceive;
    return ReceiveStatus::CanReceive;
}

// A table name cannot be bound to a `?`, so it is joined into the text and must be a constant from
// this code; the milestone is bound.
std::vector<StringIntPair> Gifts(const char* table, int mocQua) {
    auto json = DataSystem::GameData().GetObject<std::string>(
        std::string("SELECT gift_nguyen_lieu FROM ") + table + " WHERE moc_qua = ?", {mocQua});
    if (!json) throw std::runtime_error(std::string(table) + " has no gift at " + std::to_string(mocQua));
    return StringIntPairExtension::FromJsonToList(*json, "id", "so_luong");
}

// Count and claims are cleared together: with the old claims left in, the same milestones would
// read as Received throughout the new cycle. The caller saves.
void ResetMonthCycle_NoSave(DiemDanhHangNgayDM& data) {
    data.diemDanhTheoThangDenNgay = 0;
    data.mocQuaDaNhan.clear();
}

void ResetWeekCycle_NoSave(DiemDanhHangNgayDM& data) {
    data.diemDanhTheoTuanDenNgay = 0;
    data.mocQuaDVMPDaNhan.clear();
}

// A claim of either cycle: refused unless CanReceive; the gifts are read, the claim saved, then granted.
bool Claim(int mocQua, std::vector<int> DiemDanhHangNgayDM::*claimed,
           ReceiveStatus (*status)(const DiemDanhHangNgayDM&, int),
           std::vector<StringIntPair> (*gifts)(int)) {
    DiemDanhHangNgayDM data = DiemDanhHangNgayDI::Load();
    if (status(data, mocQua) != ReceiveStatus::CanReceive) return false;
    // Read before the claim is recorded, so a milestone without a gift row throws with nothing
    // saved.
    std::vector<StringIntPair> list = gifts(mocQua);
    (data.*claimed).push_back(mocQua);
    // Saving ahead of the grant makes a repeated call end at Received instead of granting twice.
    DiemDanhHangNgayDI::Save(data);
    InventoryDI::PlusNguyenLieu(list);
    return true;
}

}  // namespace

DiemDanhHangNgayDM DiemDanhHangNgayDI::Load() {
    return ProgressStore::Load<DiemDanhHangNgayDM>(kPath);
}

void DiemDanhHangNgayDI::Save(const DiemDanhHangNgayDM& dataModel) {
    ProgressStore::Save(kPath, dataModel);
}

StringIntPair DiemDanhHangNgayDI::GetGiftDiemDanh() {
    return {"coin", 1000};
}

bool DiemDanhHangNgayDI::IsDaDiemDanhHomNay() {
    return DateTimeExtension::IsToday(Load().ngayDiemDanhGanNhat);
}

bool DiemDanhHangNgayDI::DiemDanh() {
    DiemDanhHangNgayDM data = Load();
    if (DateTimeExtension::IsToday(data.ngayDiemDanhGanNhat)) return false;
    // Restarting here, before counting, makes today the first check-in of the new cycle: at 7 in
    // both cycles, the month goes to 8 while the week drops to 0 and then 1. Missed days reset
    // nothing, as the counts follow check-ins and not the calendar.
    if (data.diemDanhTheoThangDenNgay >= m_monthCycle) ResetMonthCycle_NoSave(data);
    if (data.diemDanhTheoTuanDenNgay >= m_weekCycle) ResetWeekCycle_NoSave(data);
    data.diemDanhTheoThangDenNgay += 1;
    data.diemDanhTheoTuanDenNgay += 1;
    data.ngayDiemDanhGanNhat = StringFormat::DateTimeToString(platform::World::Current().GetClock().Now(),
                                                              StringFormat::DateTimeFormat::OnlyDate);
    // Stored with today's date before the coins are paid, so a second call today returns false at
    // the top.
    Save(data);
    StringIntPair gift = GetGiftDiemDanh();
    MoneyDI::PlusCoin(static_cast<float>(gift.value));
    UserActionHistoryDI::PlusValue(UserActionLibrary::diemDanhHangNgay, 1);
    return true;
}

int DiemDanhHangNgayDI::GetDiemDanhTheoThangDenNgay() {
    return Load().diemDanhTheoThangDenNgay;
}

int DiemDanhHangNgayDI::GetDiemDanhTheoTuanDenNgay() {
    return Load().diemDanhTheoTuanDenNgay;
}

ReceiveStatus DiemDanhHangNgayDI::GetMocQuaStatus(int mocQua) {
    return GetMocQuaStatus(Load(), mocQua);
}

ReceiveStatus DiemDanhHangNgayDI::GetMocQuaStatus(const DiemDanhHangNgayDM& dataModel, int mocQua) {
    return Status(dataModel.mocQuaDaNhan, dataModel.diemDanhTheoThangDenNgay, mocQua);
}

// The milestones come from the table, so a new row is covered without a change here; the document
// is loaded once for all of them.
bool DiemDanhHangNgayDI::IsHasMocQuaThangCoTheNhan() {
    DiemDanhHangNgayDM data = Load();
    for (const auto& row : DataSystem::GameData().GetData("SELECT moc_qua FROM diem_danh_hang_ngay"))
        if (GetMocQuaStatus(data, static_cast<int>(row[0].AsInt64())) == ReceiveStatus::CanReceive)
            return true;
    return false;
}

std::vector<StringIntPair> DiemDanhHangNgayDI::GetListGiftOfMocQua(int mocQua) {
    return Gifts("diem_danh_hang_ngay", mocQua);
}

bool DiemDanhHangNgayDI::NhanQuaMoc(int mocQua) {
    return Claim(mocQua, &DiemDanhHangNgayDM::mocQuaDaNhan, GetMocQuaStatus, GetListGiftOfMocQua);
}

ReceiveStatus DiemDanhHangNgayDI::GetMocQuaDVMPStatus(int mocQua) {
    return GetMocQuaDVMPStatus(Load(), mocQua);
}

ReceiveStatus DiemDanhHangNgayDI::GetMocQuaDVMPStatus(const DiemDanhHangNgayDM& dataModel, int mocQua) {
    return Status(dataModel.mocQuaDVMPDaNhan, dataModel.diemDanhTheoTuanDenNgay, mocQua);
}

bool DiemDanhHangNgayDI::IsHasMocQuaDVMPCanReceive() {
    DiemDanhHangNgayDM data = Load();
    // Each day of the week cycle is a milestone, so the days are walked without a query. At count
    // 3 with 1 and 2 claimed, day 3 is the one that answers true.
    for (int day = 1; day <= m_weekCycle; ++day)
        if (GetMocQuaDVMPStatus(data, day) == ReceiveStatus::CanReceive) return true;
    return false;
}

std::vector<StringIntPair> DiemDanhHangNgayDI::GetListGiftDVMPOfMocQua(int mocQua) {
    return Gifts("danh_vong_mien_phi", mocQua);
}

bool DiemDanhHangNgayDI::NhanQuaDVMPMoc(int mocQua) {
    return Claim(mocQua, &DiemDanhHangNgayDM::mocQuaDVMPDaNhan, GetMocQuaDVMPStatus, GetListGiftDVMPOfMocQua);
}

// The date of the last check-in is kept, so resetting after today's check-in does not allow
// another one today; the count stays at 0 until the next.
void DiemDanhHangNgayDI::ResetMonthCycle() {
    DiemDanhHangNgayDM data = Load();
    ResetMonthCycle_NoSave(data);
    Save(data);
}

void DiemDanhHangNgayDI::ResetWeekCycle() {
    DiemDanhHangNgayDM data = Load();
    ResetWeekCycle_NoSave(data);
    Save(data);
}
