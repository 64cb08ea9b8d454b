#pragma once
// The newcomer gifts, document "Ho tro tan thu": the last day claimed (0 for none) and the calendar
// day of that claim ("dd-MM-yyyy"). The first top-up gift, document "Lan dau nap the": whether it was
// claimed.

#include <string>

#include "progress/common/ProgressJson.h"

struct HoTroTanThuDM {
    int nhanQuaDenNgay = 0;
    std::string ngayNhanGanNhat = "06-11-1997";

    PROGRESS_JSON_FIELDS(HoTroTanThuDM, nhanQuaDenNgay, ngayNhanGanNhat)
};

struct LanDauNapTheDM {
    bool daNhan = false;

    PROGRESS_JSON_FIELDS(LanDauNapTheDM, daNhan)
};
