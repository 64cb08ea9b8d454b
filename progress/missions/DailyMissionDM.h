#pragma once
// The daily missions, document "Daily Mission": the missions whose points were taken today, the day's
// and the week's points with their claimed milestones, the snapshot of the action counters taken at
// the day's start, and the week (any day of it, "dd-MM-yyyy") that the week's points belong to.

#include <string>
#include <vector>

#include "progress/common/ProgressJson.h"
#include "progress/useraction/UserActionHistoryDM.h"

struct DailyMissionDM {
    std::vector<std::string> nhiemVuDaNhanDiem;
    int diemNgay = 0;
    std::vector<int> mocDiemDaNhanQua_Ngay;
    int diemTuan = 0;
    std::vector<int> mocDiemDaNhanQua_Tuan;
    UserActionHistoryDM actionHistory_CaptureNewDay;
    std::string weekOfRecord = "06-11-1997";

    PROGRESS_JSON_FIELDS(DailyMissionDM, nhiemVuDaNhanDiem, diemNgay, mocDiemDaNhanQua_Ngay, diemTuan,
                         mocDiemDaNhanQua_Tuan, actionHistory_CaptureNewDay, weekOfRecord)
};
