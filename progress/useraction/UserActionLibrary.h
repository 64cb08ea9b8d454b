/*
 * Gathers the counter ids as string constants in a type that cannot be constructed, for use as the
 * `actionID` of UserActionHistoryDI. Saved entries hold the text, not the member name: renaming a
 * member leaves saves untouched, but changing a text leaves the old count under the old id and
 * starts the new id at 0.
 */
#pragma once
// The ids of the player's cumulative action counters, which missions, achievements and gifts add up.

#include <string>

struct UserActionLibrary {
    UserActionLibrary() = delete;

    // The slash is ordinary text. Ids are compared as whole strings, so there is no lookup by the
    // part before it.
    inline static const std::string chienThang_PhieuLuu = "chien thang/phieu luu";
    inline static const std::string chienThang_GiaiDau = "chien thang/giai dau";
    inline static const std::string thuaCuoc_PhieuLuu = "thua cuoc/phieu luu";
    inline static const std::string suDung_KimCuong = "su dung/kim cuong";
    inline static const std::string suDung_Vang = "su dung/vang";
    inline static const std::string suDung_itemHoTro = "su dung/item ho tro";
    // Capitals vary between member names, as in suDung_KimCuong and thuThap_kimCuong, but the
    // texts are all lower case, and the comparison in UserActionHistoryDM is case-sensitive.
    inline static const std::string thuThap_kimCuong = "thu thap/kim cuong";
    inline static const std::string thuThap_Vang = "thu thap/vang";
    inline static const std::string mua_item = "mua/item";
    inline static const std::string nhan_quaDangNhap = "nhan/qua dang nhap";
    inline static const std::string giet_boss = "giet/boss";
    inline static const std::string giet_miniBoss = "giet/mini boss";
    inline static const std::string giet_monster = "giet/monster";
    inline static const std::string online = "online";
    inline static const std::string datSoSao = "dat so sao";
    inline static const std::string diemDanhHangNgay = "diem danh hang ngay";
    inline static const std::string quay_luckyWheel = "quay lucky wheel";
    inline static const std::string hoiSinh_phieuLuu = "hoi sinh/phieu luu";
    inline static const std::string hoiSinh_giaiDau = "hoi sinh/giai dau";
    inline static const std::string xemRewardVideo = "xem reward video";
    inline static const std::string hoanThanhNhiemVuHangNgay = "hoan thanh/nhiem vu hang ngay";
    inline static const std::string luyenKimThanhCong = "luyen kim/thanh cong";
    inline static const std::string cuongHoaThanhCong = "cuong hoa/thanh cong";
    inline static const std::string thapThiLuyenDenTang = "thap thi luyen den tang";
    inline static const std::string sinhTonDenLuot = "sinh ton den luot";
    // A counter of its own beside "chien thang/phieu luu" and "chien thang/giai dau": a total over
    // the three needs all three ids in the list given to GetSumValue.
    inline static const std::string chienThangDauTruong = "chien thang/dau truong";
    inline static const std::string datTuocVi = "dat tuoc vi";
    inline static const std::string suDungEnergy = "su dung/energy";
    inline static const std::string truyTimBauVat = "truy tim bau vat";
    inline static const std::string muaIAP = "mua iap";
    inline static const std::string muaRubyTrongShop = "mua ruby trong shop";
};
