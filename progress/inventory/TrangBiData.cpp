/*
 * Turns an equipment record into its current numbers and creates new records, reading the game
 * data at each step. Generation draws stars and quality first, because the catalogue id and the
 * number of secondary lines depend on them, and keeps only rolls for the attribute lines.
 * GetDongChinh and GetDongPhu later turn those rolls into values; totals, differences and
 * GetLucChien are built on these two. The cost methods read the row of the level or star being
 * reached, so the instance forms pass the current one plus 1. Prices also go through a VIP
 * discount.
 */
#include "progress/inventory/TrangBiData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/common/StaticGameData.h"
#include "progress/vip/VipBonusLibrary.h"
#include "progress/vip/VipDI.h"
#include "storage/datasystem/LucChien.h"
#include "storage/datasystem/PhamChats.h"
#include "storage/language/LanguageManager.h"

using DataSystem::Attribute;
using DataSystem::AttributeUnit;
using DataSystem::AttributeUnitExtension;
using DataSystem::BangTiLe;
using DataSystem::LoaiSucManh;
using DataSystem::PhamChats;
using DataSystem::TableBangTiLe;
using Kovalt::CellValue;
using Kovalt::Language::LanguageGroup;
using Kovalt::Language::LanguageManager;
using ProgressGameData::Required;

namespace {

// Fetched from the current world on each call and not stored, so every draw here uses the
// randomness of the world that is active at that moment.
platform::Random& Rng() {
    return platform::World::Current().GetRandom();
}

// The column name is joined into the SQL text because a placeholder can stand only for a value, so
// callers pass fixed column names; the id is bound. A null cell becomes an empty optional.
std::optional<std::string> CatalogueText(const char* column, const std::string& id) {
    const CellValue& cell =
        ProgressGameData::Cell(std::string("SELECT ") + column + " FROM trang_bi WHERE id = ?", {id});
    return cell.IsNull() ? std::nullopt : std::optional<std::string>(cell.AsText());
}

// Gives the quality's position in the order of PhamChats. GetDongChinh needs that position to find
// the next quality up, whose column closes the value range. An unknown id throws, so it never
// becomes a column name.
int QualityIndex(const std::string& phamChatID) {
    for (int i = 0; i < PhamChats::Count(); ++i)
        if (PhamChats::GetID(i) == phamChatID) return i;
    throw std::out_of_range("'" + phamChatID + "' is not an equipment quality");
}

// Weapons have an upgrade table of their own; every other type, whatever it is, falls through to
// the defence table.
const char* UpgradeTable(ItemType itemType) {
    return itemType == ItemType::VuKhi ? "cuong_hoa_vu_khi" : "cuong_hoa_trang_bi_phong_ngu";
}

// price + price x (bonus / -100), truncated toward zero: the VIP discounts of the upgrade and star prices.
int Discounted(float price, const std::string& bonusID) {
    float bonus = VipDI::GetVipBonusValue(bonusID);
    // With a price of 999 and a bonus of 10 the factor is -0.1, so 999 - 99.9 = 899.1 becomes 899.
    // A bonus of 0 leaves the price as it is.
    return static_cast<int>(std::trunc(price + price * (bonus / -100.0f)));
}

}  // namespace

// The table is built on the first call and shared afterwards. Weapons are absent from it, so
// RandomDongChinh has to handle them before it looks here.
const std::map<ItemType, std::string>& TrangBiData::m_itemTypeToAttributeID() {
    static const std::map<ItemType, std::string> table = {
        {ItemType::Mu, "hp"}, {ItemType::Ao, "p_def"}, {ItemType::Quan, "m_def"}};
    return table;
}

// ---- values ----

float TrangBiData::GetMucTangTuSao() const {
    // The result is a fraction and not a percentage: GetDongChinh adds it to 1, so 0.15 means 15%
    // more.
    return Required("SELECT muc_tang FROM luyen_kim WHERE star = ?", {sao},
                    "luyen_kim row for " + std::to_string(sao) + " stars")
        .AsFloat();
}

// Also a fraction added to 1. The table depends on the item type, so the same upgrade level can
// give a weapon and an armour different increases.
float TrangBiData::GetMucTangTuCuongHoa() const {
    const char* table = UpgradeTable(itemType);
    return Required(std::string("SELECT muc_tang FROM ") + table + " WHERE cuong_hoa = ?", {cuongHoa},
                    std::string(table) + " row for upgrade level " + std::to_string(cuongHoa))
        .AsFloat();
}

// Interpolates between the item's column for its own quality and the column for the next one. With
// 100 and 140 in those columns and a roll of 0.25 the base is 110; increases of 0.1 and 0.2 are
// added together first, giving 110 x 1.3 = 143.
Attribute TrangBiData::GetDongChinh() const {
    int q = QualityIndex(phamChatID);
    float roll = platform::Mathf::Clamp01(dongChinhCore.value);
    // The column names are the fixed quality ids.
    bool top = q + 1 >= PhamChats::Count();
    // The top quality has no next column, so only one is selected; this choice must agree with the
    // one below, which reads the second cell only when it was selected.
    std::string columns = top ? PhamChats::GetID(q) : PhamChats::GetID(q) + ", " + PhamChats::GetID(q + 1);
    const auto& row = ProgressGameData::FirstRow("SELECT " + columns + " FROM trang_bi WHERE id = ?", {id});
    if (!row) throw std::runtime_error("The game data has no trang_bi row for '" + id + "'");
    float value =
        top ? (*row)[0].AsFloat() : platform::Mathf::Lerp((*row)[0].AsFloat(), (*row)[1].AsFloat(), roll);
    // The stored line is copied, so id and unit carry over while the roll in the record stays
    // untouched for the next call.
    Attribute line = dongChinhCore;
    line.value = value * (1 + GetMucTangTuSao() + GetMucTangTuCuongHoa());
    return line;
}

// Expects a stored line, whose value is still a roll. Passing a line that was already valued would
// use its result as a roll. With a range of 10 to 30, a roll of 0.5 gives 20.
Attribute TrangBiData::GetDongPhu(const Attribute& dongPhuCore) const {
    // Ranges are kept per stat and unit, so the same stat can have one range as a number and
    // another in a different unit.
    const auto& row = ProgressGameData::FirstRow(
        "SELECT min, max FROM dong_phu WHERE thuoc_tinh_id = ? AND unit = ?",
        {dongPhuCore.id, std::string(AttributeUnitExtension::MemberName(dongPhuCore.unit))});
    if (!row)
        throw std::runtime_error("The game data has no dong_phu row for '" + dongPhuCore.id + "' as " +
                                 AttributeUnitExtension::MemberName(dongPhuCore.unit));
    Attribute line = dongPhuCore;
    line.value = platform::Mathf::Lerp((*row)[0].AsFloat(), (*row)[1].AsFloat(), dongPhuCore.value);
    return line;
}

LazySequence<Attribute> TrangBiData::GetListDongPhu() const {
    // The lambda holds its own copy of the item, so the sequence doesn't depend on this object
    // staying alive or unchanged.
    return LazySequence<Attribute>([item = *this] {
        std::vector<Attribute> lines;
        lines.reserve(item.listDongPhuCore.size());
        for (const Attribute& core : item.listDongPhuCore) lines.push_back(item.GetDongPhu(core));
        return lines;
    });
}

// Id and unit are compared before a line is valued, so lines that don't match cost no query, and
// amounts in different units are never added together.
float TrangBiData::GetAttributeTotalValue(const std::string& attributeID, AttributeUnit unit) const {
    float total = 0;
    if (dongChinhCore.id == attributeID && dongChinhCore.unit == unit) total += GetDongChinh().value;
    for (const Attribute& core : listDongPhuCore)
        if (core.id == attributeID && core.unit == unit) total += GetDongPhu(core).value;
    return total;
}

LazySequence<Attribute> TrangBiData::GetAllAttribute() const {
    // Each line is valued once; the sums then follow the order of the lines, as the per-pair totals do.
    return LazySequence<Attribute>([item = *this] {
        // Values every line first and leaves the merging to GetListSum. The main line goes in
        // first, which puts its stat at the head of the result; the extra 1 in the reserve is for
        // it.
        std::vector<Attribute> lines;
        lines.reserve(item.listDongPhuCore.size() + 1);
        lines.push_back(item.GetDongChinh());
        for (const Attribute& core : item.listDongPhuCore) lines.push_back(item.GetDongPhu(core));
        return Attribute::GetListSum(lines);
    });
}

float TrangBiData::GetLucChien() const {
    return DataSystem::LucChien::CalculateLucChien(GetAllAttribute().ToList());
}

float TrangBiData::CalculateChenhLech(const TrangBiData& trangBiA, const std::optional<TrangBiData>& trangBiB,
                                      const std::string& attributeID, AttributeUnit unit) {
    // A missing second item counts as 0, as for an empty slot. With totals of 120 and 150 the
    // result is -30; without the second item it is 120.
    float b = trangBiB ? trangBiB->GetAttributeTotalValue(attributeID, unit) : 0;
    return trangBiA.GetAttributeTotalValue(attributeID, unit) - b;
}

// ---- presentation ----

std::optional<std::string> TrangBiData::GetIcon() const {
    return GetIconFromID(id);
}

std::optional<std::string> TrangBiData::GetIconFromID(const std::string& id) {
    return CatalogueText("link_icon", id);
}

std::optional<std::string> TrangBiData::GetName() const {
    return LanguageManager::GetText(LanguageGroup::Name, id);
}

int TrangBiData::GetCapYeuCau() const {
    return static_cast<int>(
        Required("SELECT cap_yeu_cau FROM trang_bi WHERE id = ?", {id}, "trang_bi row for '" + id + "'")
            .AsInt64());
}

std::optional<std::string> TrangBiData::GetLoaiHinhID() const {
    return CatalogueText("loai_hinh_trang_bi", id);
}

// Takes two lookups, the form's id and then its text; if either finds nothing the result is empty.
std::optional<std::string> TrangBiData::GetLoaiHinhName() const {
    auto form = GetLoaiHinhID();
    return form ? LanguageManager::GetText(LanguageGroup::Name, *form) : std::nullopt;
}

std::optional<std::string> TrangBiData::GetPhamChatName() const {
    return PhamChats::GetName(phamChatID);
}

// ---- generation ----

TrangBiData TrangBiData::RandomTrangBiData(LoaiSucManh loaiSucManh, const std::string& heNhanVat,
                                           int levelCharacter, const BangTiLe<std::string>& bangTiLeLoai,
                                           const BangTiLe<std::string>& bangTiLePhamChat,
                                           const BangTiLe<int>& bangTiLeSao) {
    // The type is drawn before anything else, then the other overload does the rest, so both ways
    // of generating share the same steps.
    ItemType type = RandomItemType(bangTiLeLoai);
    return RandomTrangBiData(loaiSucManh, heNhanVat, levelCharacter, type, bangTiLePhamChat, bangTiLeSao);
}

// The order of the steps matters. RandomID filters by the stars, and the number of secondary lines
// comes from the quality, so both must be set before they are used. Each draw also advances the
// shared randomness, so reordering them would change what a seeded run produces.
TrangBiData TrangBiData::RandomTrangBiData(LoaiSucManh loaiSucManh, const std::string& heNhanVat,
                                           int levelCharacter, ItemType loaiTrangBi,
                                           const BangTiLe<std::string>& bangTiLePhamChat,
                                           const BangTiLe<int>& bangTiLeSao) {
    TrangBiData item;
    item.itemType = loaiTrangBi;
    item.sao = RandomSao(bangTiLeSao);
    // Throws when the catalogue has no item for the drawn stars, class and level band; no other
    // star count is tried, so the weight table should give weight only to stars the catalogue
    // covers.
    item.id = RandomID(loaiTrangBi, item.sao, heNhanVat, levelCharacter);
    item.phamChatID = RandomPhamChat(bangTiLePhamChat);
    item.dongChinhCore = RandomDongChinh(loaiSucManh, loaiTrangBi);
    item.listDongPhuCore = RandomListDongPhu(PhamChats::GetSoLuongDongPhu(item.phamChatID));
    item.cuongHoa = 0;
    return item;
}

// Shared by type and quality, whose tables are keyed by text. Stars have an integer table, so
// RandomSao calls Draw itself.
std::string TrangBiData::RandomFromBangTiLe(const BangTiLe<std::string>& bangTiLe) {
    return TableBangTiLe::Draw(bangTiLe, Rng());
}

ItemType TrangBiData::RandomItemType(const BangTiLe<std::string>& bangTiLe) {
    return ItemTypeExtension::FromString(RandomFromBangTiLe(bangTiLe));
}

int TrangBiData::RandomSao(const BangTiLe<int>& bangTiLe) {
    return TableBangTiLe::Draw(bangTiLe, Rng());
}

std::string TrangBiData::RandomPhamChat(const BangTiLe<std::string>& bangTiLe) {
    return RandomFromBangTiLe(bangTiLe);
}

// Uses no randomness: the same type, stars, class and level band lead to the same row, because the
// query takes the first by rowid.
std::string TrangBiData::RandomID(ItemType itemType, int sao, const std::string& heNhanVat, int capNhanVat) {
    auto typeText = ItemTypeExtension::ToString(itemType);
    if (!typeText) throw std::runtime_error(kNoCatalogueItem);
    int min = 0, max = 0;
    // The lower bound is included and the upper one is not. For a band of 10 to 20, an item
    // requiring level 10 qualifies and one requiring 20 doesn't.
    CharacterLevelDI::GetRangeLevel(capNhanVat, min, max);
    const CellValue& id = ProgressGameData::Cell(
        "SELECT id FROM trang_bi WHERE loai_trang_bi = ? AND he_nhan_vat_su_dung = ? AND sao_khi_sinh = ? "
        "AND "
        "cap_yeu_cau >= ? AND cap_yeu_cau < ? ORDER BY rowid LIMIT 1",
        {*typeText, heNhanVat, sao, min, max});
    if (id.IsNull()) throw std::runtime_error(kNoCatalogueItem);
    return id.AsText();
}

Attribute TrangBiData::RandomDongChinh(LoaiSucManh loaiSucManh, ItemType itemType) {
    Attribute line;
    if (itemType == ItemType::VuKhi) {
        line.id = loaiSucManh == LoaiSucManh::Physic ? "p_dmg" : "m_dmg";
    } else {
        auto it = m_itemTypeToAttributeID().find(itemType);
        if (it == m_itemTypeToAttributeID().end())
            throw std::out_of_range("An item of type " + std::to_string(static_cast<int>(itemType)) +
                                    " has no main stat");
        line.id = it->second;
    }
    line.unit = AttributeUnit::Number;
    // Only the roll is stored; GetDongChinh turns it into a number once quality, stars and upgrade
    // level are known.
    line.value = Rng().Value();
    return line;
}

// Makes two draws per line, first the row and then the roll. The row supplies both stat and unit,
// so GetDongPhu can find the same pair again.
Attribute TrangBiData::RandomDongPhu() {
    // The row is picked with the world's randomness, so a seeded run draws the same lines again.
    const Kovalt::QueryTable& rows =
        ProgressGameData::Table("SELECT thuoc_tinh_id, unit FROM dong_phu ORDER BY rowid");
    // An empty table would leave no valid index to pick, so it is rejected before the draw.
    if (rows.Empty()) throw std::runtime_error("The game data has no dong_phu rows");
    const Kovalt::QueryRow& row =
        rows[static_cast<size_t>(Rng().Range(0, static_cast<int>(rows.RowCount())))];
    Attribute line;
    line.id = row[0].AsText();
    line.unit = AttributeUnitExtension::FromString(row[1].AsText());
    line.value = Rng().Value();
    return line;
}

// Each line is drawn independently of the earlier ones. A count of 0 or less gives an empty list.
std::vector<Attribute> TrangBiData::RandomListDongPhu(int n) {
    std::vector<Attribute> lines;
    for (int i = 0; i < n; ++i) lines.push_back(RandomDongPhu());
    return lines;
}

// ---- costs ----

int TrangBiData::GetSoLuongBotCuongHoa(int capCuongHoa, ItemType itemType) {
    // The level passed in is the one being reached, not the one the item has. An item at level 4
    // therefore pays what row 5 says.
    const char* table = UpgradeTable(itemType);
    return static_cast<int>(
        Required(std::string("SELECT bot_cuong_hoa FROM ") + table + " WHERE cuong_hoa = ?", {capCuongHoa},
                 std::string(table) + " row for upgrade level " + std::to_string(capCuongHoa))
            .AsInt64());
}

int TrangBiData::GetSoLuongBotCuongHoa() const {
    // At the last level of the table there is no next row, so the lookup fails instead of
    // returning a cost of 0.
    return GetSoLuongBotCuongHoa(cuongHoa + 1, itemType);
}

int TrangBiData::GetPriceCuongHoa(int capCuongHoa, ItemType itemType) {
    const char* table = UpgradeTable(itemType);
    float price = Required(std::string("SELECT price FROM ") + table + " WHERE cuong_hoa = ?", {capCuongHoa},
                           std::string(table) + " row for upgrade level " + std::to_string(capCuongHoa))
                      .AsFloat();
    // Only the coin price is discounted; the amount of upgrade material is returned as the table
    // has it.
    return Discounted(price, VipBonusLibrary::giam_percent_price_cuong_hoa);
}

int TrangBiData::GetPriceCuongHoa() const {
    return GetPriceCuongHoa(cuongHoa + 1, itemType);
}

int TrangBiData::GetSoLuongBotLuyenKim(int sao) {
    return static_cast<int>(Required("SELECT bot_gia_kim FROM luyen_kim WHERE star = ?", {sao},
                                     "luyen_kim row for " + std::to_string(sao) + " stars")
                                .AsInt64());
}

int TrangBiData::GetSoLuongBotLuyenKim() const {
    // The star being reached is the current one plus 1, so an item with 2 stars reads the row for
    // 3.
    return GetSoLuongBotLuyenKim(sao + 1);
}

int TrangBiData::GetPriceLuyenKim(int sao) {
    int64_t price = Required("SELECT gia_luyen_kim FROM luyen_kim WHERE star = ?", {sao},
                             "luyen_kim row for " + std::to_string(sao) + " stars")
                        .AsInt64();
    return Discounted(static_cast<float>(price), VipBonusLibrary::giam_percent_price_luyen_kim);
}

int TrangBiData::GetPriceLuyenKim() const {
    return GetPriceLuyenKim(sao + 1);
}

// FirstRow keeps two cases apart: a star without a row throws, while a row with an empty cell
// gives MoneyType::Null.
MoneyType TrangBiData::GetLoaiTienLuyenKim(int sao) {
    // A star whose currency cell is empty has no currency (Null), so nothing can be paid for it.
    const auto& row = ProgressGameData::FirstRow("SELECT loai_tien FROM luyen_kim WHERE star = ?", {sao});
    if (!row)
        throw std::runtime_error("The game data has no luyen_kim row for " + std::to_string(sao) + " stars");
    const CellValue& cell = (*row)[0];
    return cell.IsNull() ? MoneyType::Null : MoneyTypeExtension::FromString(cell.AsText());
}

MoneyType TrangBiData::GetLoaiTienLuyenKim() const {
    return GetLoaiTienLuyenKim(sao + 1);
}
