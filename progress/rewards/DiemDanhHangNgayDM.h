#pragma once
// The daily check-in, document "Diem danh hang ngay": the check-ins of the current cycle of 28 and of
// 7, the day of the last check-in ("dd-MM-yyyy"), and the milestones (28-cycle) and days (7-cycle)
// claimed in the current cycles.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"

struct DiemDanhHangNgayDM {
    int diemDanhTheoThangDenNgay = 0;
    int diemDanhTheoTuanDenNgay = 0;
    std::string ngayDiemDanhGanNhat = "06-11-1997";
    std::vector<int> mocQuaDaNhan;
    std::vector<int> mocQuaDVMPDaNhan;

    PROGRESS_JSON_FIELDS(DiemDanhHangNgayDM, diemDanhTheoThangDenNgay, diemDanhTheoTuanDenNgay,
                         ngayDiemDanhGanNhat, mocQuaDaNhan, mocQuaDVMPDaNhan)
};
