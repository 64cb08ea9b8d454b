#pragma once
// The daily check-in: once per calendar day it gives 1000 coins and counts one check-in in two cycles,
// of 28 (milestones of `diem_danh_hang_ngay`) and of 7 (days 1 to 7 of `danh_vong_mien_phi`, the free
// reputation), whose gifts can each be claimed once per cycle. A completed cycle stays complete, its
// gifts claimable, until the next check-in starts the new one at 1; gifts left unclaimed are lost then.

#include <vector>

#include "foundation/utility/StringIntPair.h"
#include "progress/rewards/DiemDanhHangNgayDM.h"
#include "storage/datasystem/ReceiveStatus.h"

class DiemDanhHangNgayDI {
public:
    DiemDanhHangNgayDI() = delete;

    static constexpr const char* kPath = "Diem danh hang ngay";
    static constexpr int m_monthCycle = 28;
    static constexpr int m_weekCycle = 7;

    static DiemDanhHangNgayDM Load();
    static void Save(const DiemDanhHangNgayDM& dataModel);

    // ("coin", 1000).
    static StringIntPair GetGiftDiemDanh();
    static bool IsDaDiemDanhHomNay();
    // False when done today. The check-in is saved (restarting a completed cycle) before the coins are
    // granted; counts one "diem danh hang ngay".
    static bool DiemDanh();
    static int GetDiemDanhTheoThangDenNgay();
    static int GetDiemDanhTheoTuanDenNgay();

    // Received once claimed this cycle; CannotReceive while the cycle's count is below it; else CanReceive.
    static DataSystem::ReceiveStatus GetMocQuaStatus(int mocQua);
    static DataSystem::ReceiveStatus GetMocQuaStatus(const DiemDanhHangNgayDM& dataModel, int mocQua);
    static bool IsHasMocQuaThangCoTheNhan();
    // A milestone without a row fails (std::runtime_error).
    static std::vector<StringIntPair> GetListGiftOfMocQua(int mocQua);
    // False unless CanReceive; the claim is saved before its gifts are granted (one materials event).
    static bool NhanQuaMoc(int mocQua);

    static DataSystem::ReceiveStatus GetMocQuaDVMPStatus(int mocQua);
    static DataSystem::ReceiveStatus GetMocQuaDVMPStatus(const DiemDanhHangNgayDM& dataModel, int mocQua);
    static bool IsHasMocQuaDVMPCanReceive();
    static std::vector<StringIntPair> GetListGiftDVMPOfMocQua(int mocQua);
    static bool NhanQuaDVMPMoc(int mocQua);

    static void ResetMonthCycle();
    static void ResetWeekCycle();
};
