#pragma once
// One equipment item (weapon, armour, trousers or helmet). The record keeps only what tells one copy
// from another: catalogue id, upgrade level, stars, quality and the rolls in [0, 1] of its attribute
// lines. Every shown or applied number is computed from these rolls and the game data when asked (each
// call reads the game data again). Also the generation of new random items and the costs of the next
// upgrade level and the next star, both lowered by the player's VIP discounts.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "progress/common/LazySequence.h"
#include "progress/common/ProgressJson.h"
#include "progress/inventory/ItemType.h"
#include "progress/inventory/MoneyType.h"
#include "storage/datasystem/Attribute.h"
#include "storage/datasystem/LoaiSucManh.h"
#include "storage/datasystem/TableBangTiLe.h"
#include "storage/savegame/RowUR.h"

struct TrangBiData {
    static constexpr const char* kNoCatalogueItem = "Không thể ramdom ra trang bị ID!";

    // Catalogue id: the key of `trang_bi` and of the item's name text.
    std::string id;
    // Upgrade level; 0 for a new item.
    int cuongHoa = 0;
    int sao = 0;
    // One of the five quality ids.
    std::string phamChatID;
    ItemType itemType = ItemType::VuKhi;
    // The main line: its stat id, unit and roll.
    DataSystem::Attribute dongChinhCore;
    // The secondary lines, each a stat id, unit and roll; as many as the quality's rank.
    std::vector<DataSystem::Attribute> listDongPhuCore;
    // The inventory row the record was read from; never saved.
    std::optional<Kovalt::SaveGame::RowUR> rowUR;

    // The main stat of armour, trousers and helmets (a weapon's depends on the damage kind).
    static const std::map<ItemType, std::string>& m_itemTypeToAttributeID();

    // ---- values ----
    // The increase from the stars (`luyen_kim.muc_tang`) and from the upgrade level.
    float GetMucTangTuSao() const;
    float GetMucTangTuCuongHoa() const;
    // The main line carrying its value: the quality's range in the catalogue at the roll (the top
    // quality takes its own column whatever the roll), times 1 + the two increases.
    DataSystem::Attribute GetDongChinh() const;
    // A secondary line carrying its value: its `dong_phu` range at the roll; no increases.
    DataSystem::Attribute GetDongPhu(const DataSystem::Attribute& dongPhuCore) const;
    LazySequence<DataSystem::Attribute> GetListDongPhu() const;
    // The sum over every line (main and secondary) of that id and unit; 0 when none.
    float GetAttributeTotalValue(const std::string& attributeID, DataSystem::AttributeUnit unit) const;
    // One line per distinct id and unit, in first-seen order (the main line first), with its total.
    LazySequence<DataSystem::Attribute> GetAllAttribute() const;
    float GetLucChien() const;
    // trangBiA's total of the stat minus trangBiB's; no trangBiB counts 0.
    static float CalculateChenhLech(const TrangBiData& trangBiA, const std::optional<TrangBiData>& trangBiB,
                                    const std::string& attributeID, DataSystem::AttributeUnit unit);

    // ---- presentation; none for a catalogue id without a row or a text ----
    std::optional<std::string> GetIcon() const;
    static std::optional<std::string> GetIconFromID(const std::string& id);
    std::optional<std::string> GetName() const;
    // The required character level; fails for an id without a catalogue row.
    int GetCapYeuCau() const;
    std::optional<std::string> GetLoaiHinhID() const;
    std::optional<std::string> GetLoaiHinhName() const;
    std::optional<std::string> GetPhamChatName() const;

    // ---- generation, from the world's randomness ----
    // A new item: its type, stars and quality drawn from the weight tables, the catalogue item of that
    // type, stars, class and level band, a main line by the damage kind or type, and the quality's count
    // of random secondary lines; upgrade level 0.
    static TrangBiData RandomTrangBiData(DataSystem::LoaiSucManh loaiSucManh, const std::string& heNhanVat,
                                         int levelCharacter,
                                         const DataSystem::BangTiLe<std::string>& bangTiLeLoai,
                                         const DataSystem::BangTiLe<std::string>& bangTiLePhamChat,
                                         const DataSystem::BangTiLe<int>& bangTiLeSao);
    // The same with the type given.
    static TrangBiData RandomTrangBiData(DataSystem::LoaiSucManh loaiSucManh, const std::string& heNhanVat,
                                         int levelCharacter, ItemType loaiTrangBi,
                                         const DataSystem::BangTiLe<std::string>& bangTiLePhamChat,
                                         const DataSystem::BangTiLe<int>& bangTiLeSao);
    // A weighted pick, r in [0, 100); a table whose weights stop short of r fails with
    // "Bảng tỉ lệ không có tổng bằng 100".
    static std::string RandomFromBangTiLe(const DataSystem::BangTiLe<std::string>& bangTiLe);
    static ItemType RandomItemType(const DataSystem::BangTiLe<std::string>& bangTiLe);
    static int RandomSao(const DataSystem::BangTiLe<int>& bangTiLe);
    static std::string RandomPhamChat(const DataSystem::BangTiLe<std::string>& bangTiLe);
    // The first catalogue item (table order) of the type, class and birth stars whose required level
    // lies in the band of the character level; none fails with kNoCatalogueItem.
    static std::string RandomID(ItemType itemType, int sao, const std::string& heNhanVat, int capNhanVat);
    // Weapons: "p_dmg" for a physical character, "m_dmg" otherwise; other equipment by
    // m_itemTypeToAttributeID (a material fails). Unit Number, a random roll.
    static DataSystem::Attribute RandomDongChinh(DataSystem::LoaiSucManh loaiSucManh, ItemType itemType);
    // A `dong_phu` row picked evenly, with a random roll; a stat may come more than once in a list.
    static DataSystem::Attribute RandomDongPhu();
    static std::vector<DataSystem::Attribute> RandomListDongPhu(int n);

    // ---- costs of reaching a level or star; the instance forms take the next one ----
    static int GetSoLuongBotCuongHoa(int capCuongHoa, ItemType itemType);
    int GetSoLuongBotCuongHoa() const;
    // The coin price lowered by the VIP bonus "giam percent price cuong hoa", truncated.
    static int GetPriceCuongHoa(int capCuongHoa, ItemType itemType);
    int GetPriceCuongHoa() const;
    static int GetSoLuongBotLuyenKim(int sao);
    int GetSoLuongBotLuyenKim() const;
    // The price lowered by the VIP bonus "giam percent price luyen kim", truncated.
    static int GetPriceLuyenKim(int sao);
    int GetPriceLuyenKim() const;
    static MoneyType GetLoaiTienLuyenKim(int sao);
    MoneyType GetLoaiTienLuyenKim() const;

    PROGRESS_JSON_FIELDS(TrangBiData, id, cuongHoa, sao, phamChatID, itemType, dongChinhCore, listDongPhuCore)
};
