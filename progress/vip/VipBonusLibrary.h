/*
 * Names the keys matched against `bonus_id` in the table `vip_bonus`, for use as the `bonusID` of
 * VipDI::GetVipBonusValue. A key that matches no row is not reported there but reads as a bonus of
 * 0, so a text changed here without the table silently switches its bonus off.
 */
#pragma once
// The ids of the VIP bonuses: numbers stored per VIP level that add up over the levels reached.

#include <string>

struct VipBonusLibrary {
    VipBonusLibrary() = delete;

    // If this id had rows of 5 at level 1 and 3 at level 4, the lookup would give 5 at level 3 and
    // 8 from level 4 on.
    inline static const std::string tang_percent_exp_kill_monster = "tang percent exp kill monster";
    inline static const std::string unlock_cho_den = "unlock cho den";
    inline static const std::string tang_luot_lam_moi_vat_pham_cho_den = "tang luot lam moi vat pham cho den";
    inline static const std::string tang_luot_xem_ads_de_nhan_luot_quay_lucky_wheel =
        "tang luot xem ads de nhan luot quay lucky wheel";
    inline static const std::string tang_percent_basic_dmg_character = "tang percent basic dmg character";
    inline static const std::string tang_percent_coin_kill_monster = "tang percent coin kill monster";
    // Separate from the id ending in 3 further down: rows stored for one do not count towards the
    // other.
    inline static const std::string giam_chia_khoa_lan_mo_ruong_thu_4 = "giam chia khoa lan mo ruong thu 4";
    inline static const std::string tang_gioi_han_mua_ve_lam_moi_thap_thi_luyen =
        "tang gioi han mua ve lam moi thap thi luyen";
    // The text has "charater", as does the def id below, while the dmg id above has "character".
    // The spelling is part of the key and has to equal the table's.
    inline static const std::string tang_percent_hp_charater = "tang percent hp charater";
    inline static const std::string tang_gioi_han_mua_ve_sinh_ton = "tang gioi han mua ve sinh ton";
    inline static const std::string tang_percent_def_charater = "tang percent def charater";
    inline static const std::string giam_percent_price_cuong_hoa = "giam percent price cuong hoa";
    inline static const std::string tang_percent_diem_danh_vong_nhan_duoc_o_dau_truong =
        "tang percent diem danh vong nhan duoc o dau truong";
    inline static const std::string giam_chia_khoa_lan_mo_ruong_thu_3 = "giam chia khoa lan mo ruong thu 3";
    inline static const std::string giam_percent_diem_vinh_du_can_de_doi_trang_bi =
        "giam percent diem vinh du can de doi trang bi";
    inline static const std::string giam_percent_price_luyen_kim = "giam percent price luyen kim";
    inline static const std::string free_lam_moi_vat_pham_cho_den = "free lam moi vat pham cho den";
    inline static const std::string giam_percent_price_ruby_shop_tieu_dung =
        "giam percent price ruby shop tieu dung";
};
