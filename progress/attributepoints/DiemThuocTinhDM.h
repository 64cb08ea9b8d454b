#pragma once
// A character's attribute points, document "<character id>/DiemThuocTinh": base points of the four
// kinds, the free points assigned to each, the free points not yet assigned and the points bought.

#include "progress/common/ProgressJson.h"

// The four kinds; their keys in the conversion table are "suc_manh", "tri_tue", "the_chat", "suc_ben".
enum class LoaiDiemThuocTinh { SucManh = 0, TriTue = 1, TheChat = 2, SucBen = 3 };

struct DiemThuocTinhDM {
    int diemSucManh = 0;
    int diemTriTue = 0;
    int diemTheChat = 0;
    int diemSucBen = 0;
    int diemSucManh_TuDo = 0;
    int diemTriTue_TuDo = 0;
    int diemTheChat_TuDo = 0;
    int diemSucBen_TuDo = 0;
    int diemTuDo_ChuaCong = 0;
    int diemTuDo_DaMua = 0;

    // Base plus assigned free points of each kind (not saved).
    int TongDiemSucManh() const { return diemSucManh + diemSucManh_TuDo; }
    int TongDiemTriTue() const { return diemTriTue + diemTriTue_TuDo; }
    int TongDiemTheChat() const { return diemTheChat + diemTheChat_TuDo; }
    int TongDiemSucBen() const { return diemSucBen + diemSucBen_TuDo; }

    PROGRESS_JSON_FIELDS(DiemThuocTinhDM, diemSucManh, diemTriTue, diemTheChat, diemSucBen, diemSucManh_TuDo,
                         diemTriTue_TuDo, diemTheChat_TuDo, diemSucBen_TuDo, diemTuDo_ChuaCong,
                         diemTuDo_DaMua)
};
