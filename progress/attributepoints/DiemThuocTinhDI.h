#pragma once
// Attribute points: free points earned per level, granted or bought, assigned one by one to a kind,
// and turned into attributes by the class's conversion table (`quy_doi_diem_thuoc_tinh`).

#include <string>
#include <vector>

#include "progress/attributepoints/DiemThuocTinhDM.h"
#include "progress/common/ProgressJson.h"
#include "storage/datasystem/Attribute.h"

class DiemThuocTinhDI {
public:
    DiemThuocTinhDI() = delete;

    static constexpr const char* kPath = "{0}/DiemThuocTinh";
    // Kind key -> (stat id -> attribute value per point), in table order.
    using BangQuyDoi = nlohmann::ordered_map<std::string, AttributeDict>;

    static DiemThuocTinhDM Load(const std::string& characterID);
    static DiemThuocTinhDM Load();
    // Saves the model as the selected character's document.
    static void Save(const DiemThuocTinhDM& diemThuocTinhDM);
    static void Save(const std::string& characterID, const DiemThuocTinhDM& diemThuocTinhDM);

    // The buy limit: 2 x the selected character's level.
    static int GetGioiHanMua();
    static bool DaDatGioiHanMua();
    static int GetDiemTuDoChuaCong();
    // One bought point (the caller checks the limit and takes the price).
    static void BuyDiemTuDo();
    // Assigns one free point to the kind; false, with nothing changed, when none is unassigned.
    static bool UpgradeBangDiemTuDo(LoaiDiemThuocTinh loaiDiem);
    // Adds unassigned points; a negative amount is refused (logged).
    static void PlusDiemTuDo(const std::string& characterID, int amount);
    // Free points granted on reaching a level: 2 below 20, 3 below 50, 5 below 100, otherwise 6 (logged).
    static int GetDiemThuocTinhOfLevel(int level);

    // The attributes that the character's points give, every stat of the class's table present.
    static AttributeDict GetDictAttribute(const std::string& characterID);
    // The class's conversion table; a repeated kind fails.
    static BangQuyDoi GetBangQuyDoi(const std::string& maHe);
    // Each stat of the kind's entry times the points, in the entry's order; a kind missing from the table
    // fails with std::out_of_range.
    static std::vector<DataSystem::Attribute> GetListAttributeOfDiem(const std::string& maDiem,
                                                                     const BangQuyDoi& bangQuyDoi,
                                                                     float tongDiem);
    // The four kinds' lists with their totals, merged per stat.
    static std::vector<DataSystem::Attribute> GetAllAttribute(const DiemThuocTinhDM& dataModel,
                                                              const std::string& maHe);

    // The kind's key in the conversion table.
    static const char* KeyOf(LoaiDiemThuocTinh loaiDiem);
};
