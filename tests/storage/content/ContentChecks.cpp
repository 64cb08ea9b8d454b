#include "tests/storage/content/ContentChecks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace thornvale::test::content {
namespace {

using Json = nlohmann::ordered_json;
using Kind = Cell::Kind;

// The reading rules of the catalogue: what storage class a reader requires of a cell.
enum class Mark {
    I,      // INTEGER
    R,      // REAL (whole numbers too)
    T,      // TEXT, never NULL
    TNull,  // TEXT or NULL
    J,      // TEXT holding JSON
    KInt,   // compared with numbers: INTEGER
    KText,  // compared with texts: TEXT
    N,      // any number
};

struct ColumnSpec {
    std::string name;
    Mark mark;
};
struct TableSpec {
    std::string table;
    std::vector<ColumnSpec> columns;
};

// Every table the game reads, with its columns in order and their marks.
const std::vector<TableSpec>& Catalogue() {
    using M = Mark;
    static const std::vector<TableSpec> catalogue = {
        {"character",
         {{"id", M::T},
          {"name", M::TNull},
          {"ma_he", M::T},
          {"loai_suc_manh", M::T},
          {"default_attribute", M::J}}},
        {"character_level", {{"level", M::I}, {"exp_required", M::I}, {"energy", M::I}}},
        {"character_skill",
         {{"id", M::T},
          {"character_id", M::T},
          {"rank", M::I},
          {"order_index", M::KInt},
          {"use_way", M::T},
          {"level_yeu_cau", M::I},
          {"key_name", M::T},
          {"key_mo_ta", M::T},
          {"link_icon", M::T}}},
        {"character_skill_level",
         {{"skill_id", M::T},
          {"level", M::I},
          {"diem_ky_nang_can", M::I},
          {"level_nhan_vat_yeu_cau", M::I},
          {"data_json", M::J}}},
        {"quy_doi_diem_thuoc_tinh",
         {{"ma_he", M::KText}, {"ma_diem_thuoc_tinh", M::T}, {"cac_chi_so", M::J}}},
        {"luc_chien", {{"id", M::T}, {"type", M::T}, {"chi_so", M::R}, {"luc_chien", M::R}}},
        {"trang_bi",
         {{"id", M::T},
          {"loai_trang_bi", M::KText},
          {"he_nhan_vat_su_dung", M::KText},
          {"sao_khi_sinh", M::KInt},
          {"cap_yeu_cau", M::I},
          {"loai_hinh_trang_bi", M::TNull},
          {"link_icon", M::TNull},
          {"pho_thong", M::R},
          {"thanh_dong", M::R},
          {"bach_ngan", M::R},
          {"su_thi", M::R},
          {"huyen_thoai", M::R}}},
        {"dong_phu", {{"thuoc_tinh_id", M::T}, {"unit", M::T}, {"min", M::R}, {"max", M::R}}},
        {"cuong_hoa_vu_khi",
         {{"cuong_hoa", M::KInt}, {"muc_tang", M::R}, {"price", M::R}, {"bot_cuong_hoa", M::I}}},
        {"cuong_hoa_trang_bi_phong_ngu",
         {{"cuong_hoa", M::KInt}, {"muc_tang", M::R}, {"price", M::R}, {"bot_cuong_hoa", M::I}}},
        {"luyen_kim",
         {{"star", M::KInt},
          {"muc_tang", M::R},
          {"gia_luyen_kim", M::I},
          {"bot_gia_kim", M::I},
          {"loai_tien", M::TNull}}},
        {"destroy_cuong_hoa",
         {{"cuong_hoa", M::KInt},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"destroy_sao",
         {{"sao", M::KInt},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"destroy_pham_chat",
         {{"pham_chat", M::KText},
          {"ban_vu_khi", M::I},
          {"ban_phong_ngu", M::I},
          {"phan_tach_vu_khi", M::I},
          {"phan_tach_phong_ngu", M::I}}},
        {"nguyen_lieu",
         {{"id", M::KText}, {"link_icon", M::TNull}, {"loai_nguyen_lieu", M::TNull}, {"use_way", M::TNull}}},
        {"nguyen_lieu_can_use", {{"id", M::KText}, {"data_json", M::J}}},
        {"adventure_chapter", {{"chapter", M::KInt}, {"key_name", M::TNull}, {"link_template", M::TNull}}},
        {"adventure_level", {{"chapter", M::KInt}, {"level", M::I}}},
        {"adventure_battle_data",
         {{"chapter", M::KInt}, {"level", M::KInt}, {"stage", M::KInt}, {"turn", M::I}, {"data_json", M::J}}},
        {"enemy",
         {{"id", M::KText},
          {"type", M::T},
          {"move_type", M::T},
          {"attributes", M::J},
          {"link_template", M::T}}},
        {"bang_ti_le", {{"id", M::T}, {"data_json", M::J}}},
        {"shop",
         {{"id", M::T},
          {"package", M::KText},
          {"key_name", M::T},
          {"key_description", M::T},
          {"link_icon", M::T},
          {"loai_tien", M::T},
          {"loai_tien_override", M::T},
          {"price", M::R},
          {"price_sale", M::R},
          {"price_override", M::R},
          {"amount", M::R},
          {"amount_bonus", M::R},
          {"items_data", M::T},
          {"additional_data", M::T},
          {"iap_product_id", M::T}}},
        {"shop_single", {{"id", M::T}, {"loai_tien", M::T}, {"price", M::R}, {"amount", M::R}}},
        {"vip",
         {{"vip_level", M::I},
          {"vip_point_required", M::I},
          {"key_name", M::TNull},
          {"key_noi_dung", M::TNull},
          {"link_icon", M::TNull},
          {"material_gift_json", M::J}}},
        {"vip_bonus", {{"level", M::KInt}, {"bonus_id", M::KText}, {"value", M::N}}},
        {"bong_loc_hang_ngay", {{"vip_level", M::KInt}, {"gift_nguyen_lieu", M::J}}},
        {"daily_mission",
         {{"id", M::T},
          {"index", M::KInt},
          {"actionID_json", M::J},
          {"request", M::I},
          {"point", M::I},
          {"key_mo_ta", M::T}}},
        {"daily_mission_qua_ngay", {{"moc", M::KInt}, {"nguyen_lieu", M::J}}},
        {"daily_mission_qua_tuan", {{"moc", M::KInt}, {"nguyen_lieu", M::J}}},
        {"achievement",
         {{"id", M::T},
          {"index", M::KInt},
          {"actionID_json", M::J},
          {"key_name", M::T},
          {"key_mo_ta", M::T}}},
        {"achievement_landmark",
         {{"achievement_id", M::KText}, {"index", M::KInt}, {"request", M::I}, {"diamond", M::I}}},
        {"diem_danh_hang_ngay", {{"moc_qua", M::I}, {"gift_nguyen_lieu", M::J}}},
        {"danh_vong_mien_phi", {{"moc_qua", M::KInt}, {"gift_nguyen_lieu", M::J}}},
        {"ho_tro_tan_thu", {{"day", M::KInt}, {"nguyen_lieu_id", M::T}, {"nguyen_lieu_amount", M::I}}},
        {"lan_dau_nap_the", {{"id", M::KText}, {"data_json", M::J}}},
        {"qua_online", {{"minutes", M::I}, {"gift_nguyen_lieu", M::J}}},
        {"lucky_wheel", {{"index", M::I}, {"ti_le", M::R}, {"data_json", M::J}}},
        {"key_value", {{"id", M::KText}, {"data", M::TNull}}},
        {"scene_transition_hint", {{"group", M::KText}, {"tag", M::KText}, {"key_description", M::TNull}}},
        {"tutorial", {{"id", M::T}, {"step", M::R}}},
    };
    return catalogue;
}

const std::vector<std::string> kStatIds = {"m_dmg",
                                           "p_dmg",
                                           "hp",
                                           "m_def",
                                           "p_def",
                                           "crit_rate",
                                           "crit_dmg",
                                           "atk_speed",
                                           "life_steal",
                                           "move_speed",
                                           "reduced_def",
                                           "reduced_dmg",
                                           "bonus_exp",
                                           "bonus_coin",
                                           "more_dmg_to_boss",
                                           "more_dmg_to_monster",
                                           "more_dmg_in_pvp"};
const std::vector<std::string> kQualities = {"pho_thong", "thanh_dong", "bach_ngan", "su_thi", "huyen_thoai"};
const std::vector<std::string> kItemTypes = {"vu_khi", "ao", "quan", "mu"};
const std::vector<std::string> kSpecialMaterials = {"coin",         "ruby",       "energy",
                                                    "diem ky nang", "diem tu do", "diem danh vong"};
const std::vector<std::string> kActionIds = {"chien thang/phieu luu",
                                             "chien thang/giai dau",
                                             "thua cuoc/phieu luu",
                                             "su dung/kim cuong",
                                             "su dung/vang",
                                             "su dung/item ho tro",
                                             "thu thap/kim cuong",
                                             "thu thap/vang",
                                             "mua/item",
                                             "nhan/qua dang nhap",
                                             "giet/boss",
                                             "giet/mini boss",
                                             "giet/monster",
                                             "online",
                                             "dat so sao",
                                             "diem danh hang ngay",
                                             "quay lucky wheel",
                                             "hoi sinh/phieu luu",
                                             "hoi sinh/giai dau",
                                             "xem reward video",
                                             "hoan thanh/nhiem vu hang ngay",
                                             "luyen kim/thanh cong",
                                             "cuong hoa/thanh cong",
                                             "thap thi luyen den tang",
                                             "sinh ton den luot",
                                             "chien thang/dau truong",
                                             "dat tuoc vi",
                                             "su dung/energy",
                                             "truy tim bau vat",
                                             "mua iap",
                                             "mua ruby trong shop"};
const std::vector<std::string> kVipBonusIds = {"tang percent exp kill monster",
                                               "unlock cho den",
                                               "tang luot lam moi vat pham cho den",
                                               "tang luot xem ads de nhan luot quay lucky wheel",
                                               "tang percent basic dmg character",
                                               "tang percent coin kill monster",
                                               "giam chia khoa lan mo ruong thu 4",
                                               "tang gioi han mua ve lam moi thap thi luyen",
                                               "tang percent hp charater",
                                               "tang gioi han mua ve sinh ton",
                                               "tang percent def charater",
                                               "giam percent price cuong hoa",
                                               "tang percent diem danh vong nhan duoc o dau truong",
                                               "giam chia khoa lan mo ruong thu 3",
                                               "giam percent diem vinh du can de doi trang bi",
                                               "giam percent price luyen kim",
                                               "free lam moi vat pham cho den",
                                               "giam percent price ruby shop tieu dung"};
const std::vector<std::string> kMoneyTypes = {"coin", "ruby", "cash", "ads", "online", "nguyen lieu"};
const std::vector<std::string> kShopPackages = {"tieu dung/coin",   "tieu dung/ruby", "tieu dung/hoat luc",
                                                "tieu dung/ho tro", "dac biet/combo", "trang bi/tan thu",
                                                "trang bi/cao cap"};
const std::vector<std::string> kFallGroups = {"1,6,11", "2,7,12", "3,8,13", "4,9,14", "5,10,15"};
// Materials the game's code names by id.
const std::vector<std::string> kNamedMaterials = {"bot cuong hoa",
                                                  "bot luyen kim",
                                                  "ve quay",
                                                  "sach ma phap bang 1",
                                                  "sach ma phap hoa 1",
                                                  "tang damage",
                                                  "tang def",
                                                  "x2 coin",
                                                  "x2 exp",
                                                  "ruong trang bi 1",
                                                  "ruong trang bi 2",
                                                  "ruong trang bi 3",
                                                  "goi ho tro"};
// The hero's twelve skills and how the battle uses each.
const std::map<std::string, std::pair<std::string, std::vector<std::string>>> kSkills = {
    {"skill_1", {"basic attack", {"damage1", "damage2", "damage3"}}},
    {"skill_2", {"proactive", {"cooldown", "damage"}}},
    {"skill_3", {"unlock", {"kinhnghiem"}}},
    {"skill_4", {"proactive", {"cooldown", "damage"}}},
    {"skill_5", {"unlock", {"coin"}}},
    {"skill_6", {"proactive", {"cooldown", "damage"}}},
    {"skill_7", {"unlock", {"hp"}}},
    {"skill_8", {"proactive", {"cooldown", "damage"}}},
    {"skill_9", {"unlock", {"phongngu"}}},
    {"skill_10", {"proactive", {"cooldown", "phongngu"}}},
    {"skill_11", {"passive", {"damage", "phongthu"}}},
    {"skill_12", {"proactive", {"cooldown", "damage"}}},
};

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The 32-bit running sum the draws compute.
float Sum32(const std::vector<float>& weights) {
    float sum = 0;
    for (float w : weights) sum += w;
    return sum;
}

class Checker {
public:
    explicit Checker(const Query& query) : query_(query) {}

    std::vector<std::string> problems;

    // "table 'x', row 3 (vk_1), column 'c': message"
    void Problem(const std::string& table, const std::string& row, const std::string& column,
                 const std::string& message) {
        std::string text = "table '" + table + "'";
        if (!row.empty()) text += ", row " + row;
        if (!column.empty()) text += ", column '" + column + "'";
        problems.push_back(text + ": " + message);
    }

    Table Run(const std::string& sql) {
        try {
            return query_(sql);
        } catch (const std::exception& e) {
            problems.push_back(std::string("the query ") + sql + " failed: " + e.what());
            return {};
        }
    }

    const Table& Load(const std::string& table) {
        auto it = tables_.find(table);
        if (it != tables_.end()) return it->second;
        Table t;
        try {
            t = query_("SELECT * FROM \"" + table + "\"");
        } catch (const std::exception& e) {
            Problem(table, "", "", std::string("cannot be read: ") + e.what());
        }
        return tables_.emplace(table, std::move(t)).first->second;
    }

    // Row number from 1 and the row's leading cells, to find it in the source.
    // The second cell joins the first when it is part of the row's key (a number or a short text).
    static std::string RowLabel(const Table& t, size_t r) {
        if (t.columns.empty()) return std::to_string(r + 1);
        auto show = [](const Cell& cell) { return cell.kind == Kind::Text ? cell.text : cell.Show(); };
        std::string label = std::to_string(r + 1) + " (" + show(t.rows[r][0]);
        if (t.columns.size() > 1) {
            const Cell& second = t.rows[r][1];
            bool keyLike = second.kind == Kind::Integer ||
                           (second.kind == Kind::Text && !second.text.empty() && second.text.size() <= 24 &&
                            second.text.find_first_of("{[") == std::string::npos);
            if (keyLike) label += ", " + show(second);
        }
        return label + ")";
    }

    // A cell by column name; nullptr (and a problem) when the table lacks the column.
    static const Cell* Get(const Table& t, size_t r, const std::string& column) {
        int c = t.Column(column);
        if (c < 0) return nullptr;
        return &t.rows[r][c];
    }

    std::optional<Json> ParseJson(const std::string& table, const std::string& row, const std::string& column,
                                  const Cell& cell) {
        if (cell.kind != Kind::Text) return std::nullopt;  // reported by the storage check
        try {
            return Json::parse(cell.text);
        } catch (const std::exception& e) {
            Problem(table, row, column, std::string("not JSON: ") + e.what());
            return std::nullopt;
        }
    }

private:
    const Query& query_;
    std::map<std::string, Table> tables_;
};

// ---- storage classes ------------------------------------------------------------------------

void CheckStorage(Checker& k) {
    for (const TableSpec& spec : Catalogue()) {
        const Table& t = k.Load(spec.table);
        if (t.columns.empty()) continue;
        std::vector<std::string> expected;
        for (const auto& c : spec.columns) expected.push_back(c.name);
        if (t.columns != expected) {
            std::string want, have;
            for (const auto& c : expected) want += (want.empty() ? "" : ", ") + c;
            for (const auto& c : t.columns) have += (have.empty() ? "" : ", ") + c;
            k.Problem(spec.table, "", "", "has the columns (" + have + "), the readers need (" + want + ")");
            continue;
        }
        for (size_t r = 0; r < t.rows.size(); ++r) {
            for (size_t c = 0; c < spec.columns.size(); ++c) {
                const Cell& cell = t.rows[r][c];
                Mark mark = spec.columns[c].mark;
                const char* want = nullptr;
                switch (mark) {
                    case Mark::I:
                    case Mark::KInt:
                        if (cell.kind != Kind::Integer) want = "INTEGER";
                        break;
                    case Mark::R:
                        if (cell.kind != Kind::Real) want = "REAL";
                        break;
                    case Mark::T:
                    case Mark::J:
                    case Mark::KText:
                        if (cell.kind != Kind::Text) want = "TEXT";
                        break;
                    case Mark::TNull:
                        if (cell.kind != Kind::Text && cell.kind != Kind::Null) want = "TEXT or NULL";
                        break;
                    case Mark::N:
                        if (!cell.IsNumber()) want = "a number";
                        break;
                }
                if (want)
                    k.Problem(spec.table, Checker::RowLabel(t, r), spec.columns[c].name,
                              std::string("expected ") + want + ", found " + Cell::KindName(cell.kind) + " " +
                                  cell.Show());
            }
        }
    }
    // The lists add computed columns of these names to the rows of two tables.
    const std::map<std::string, std::vector<std::string>> reserved = {
        {"achievement", {"tien_do", "request", "diamond", "moc_hien_tai", "status"}},
        {"daily_mission", {"tien_do", "status"}}};
    for (const auto& [table, names] : reserved)
        for (const auto& name : names)
            if (k.Load(table).Column(name) >= 0)
                k.Problem(table, "", name, "this name is added by the game's list and must not be a column");
}

// ---- helpers over JSON shapes ---------------------------------------------------------------

struct Context {
    std::set<std::string> materials;
    std::set<std::string> enemies;
    std::set<std::string> classes;
    std::set<int> starsAsked;  // every star count a draw can ask the catalogue for
};

bool IsWhole(const Json& v) {
    if (v.is_number_integer()) return true;
    if (!v.is_number()) return false;
    double d = v.get<double>();
    return std::floor(d) == d;
}

// A JSON object of numbers; `allowed` (when given) names its keys.
void NumberMap(Checker& k, const std::string& table, const std::string& row, const std::string& column,
               const Json& j, const std::vector<std::string>* allowed) {
    if (!j.is_object()) {
        k.Problem(table, row, column, "expected a JSON object of numbers");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number())
            k.Problem(table, row, column, "the value of '" + it.key() + "' is not a number");
        if (allowed && !Contains(*allowed, it.key()))
            k.Problem(table, row, column, "'" + it.key() + "' is not a stat id");
    }
}

// An array of {"id": material, <amountKey>: whole number}.
void MaterialList(Checker& k, const Context& x, const std::string& table, const std::string& row,
                  const std::string& column, const Json& j, const std::string& amountKey) {
    if (!j.is_array()) {
        k.Problem(table, row, column, "expected an array of {\"id\", \"" + amountKey + "\"}");
        return;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        std::string where = "element " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string() || !e.contains(amountKey)) {
            k.Problem(table, row, column, where + "expected {\"id\": text, \"" + amountKey + "\": number}");
            continue;
        }
        if (!x.materials.count(e["id"].get<std::string>()))
            k.Problem(table, row, column, where + "'" + e["id"].get<std::string>() + "' is not a material");
        if (!IsWhole(e[amountKey]) || e[amountKey].get<double>() <= 0)
            k.Problem(table, row, column, where + "the amount must be a whole number above 0");
    }
}

void OneMaterial(Checker& k, const Context& x, const std::string& table, const std::string& row,
                 const std::string& column, const Json& j) {
    if (!j.is_object()) {
        k.Problem(table, row, column, "expected {\"id\", \"amount\"}");
        return;
    }
    MaterialList(k, x, table, row, column, Json::array({j}), "amount");
}

void ActionList(Checker& k, const std::string& table, const std::string& row, const std::string& column,
                const Json& j) {
    if (!j.is_array()) {
        k.Problem(table, row, column, "expected an array of action ids");
        return;
    }
    for (const Json& e : j)
        if (!e.is_string() || !Contains(kActionIds, e.get<std::string>()))
            k.Problem(table, row, column, e.dump() + " is not an action id");
}

// ---- the tables -----------------------------------------------------------------------------

// Iterates the rows of a table with the JSON of one column parsed (rows whose text does not parse
// are reported and skipped).
template <class F>
void ForJson(Checker& k, const std::string& table, const std::string& column, F f) {
    const Table& t = k.Load(table);
    int c = t.Column(column);
    if (c < 0) return;
    for (size_t r = 0; r < t.rows.size(); ++r) {
        std::string row = Checker::RowLabel(t, r);
        if (auto j = k.ParseJson(table, row, column, t.rows[r][c])) f(t, r, row, *j);
    }
}

std::vector<int> Ints(const Table& t, const std::string& column) {
    std::vector<int> out;
    int c = t.Column(column);
    if (c < 0) return out;
    for (const auto& row : t.rows)
        if (row[c].kind == Kind::Integer) out.push_back(static_cast<int>(row[c].integer));
    return out;
}

std::vector<std::string> Texts(const Table& t, const std::string& column) {
    std::vector<std::string> out;
    int c = t.Column(column);
    if (c < 0) return out;
    for (const auto& row : t.rows)
        if (row[c].kind == Kind::Text) out.push_back(row[c].text);
    return out;
}

void ExpectKeys(Checker& k, const std::string& table, const std::string& column, const std::vector<int>& have,
                const std::vector<int>& want) {
    std::set<int> set(have.begin(), have.end());
    for (int w : want)
        if (!set.count(w)) k.Problem(table, "", column, "has no row for " + std::to_string(w));
    if (set.size() != have.size()) k.Problem(table, "", column, "a value appears twice");
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i) out.push_back(i);
    return out;
}

void CheckCharacters(Checker& k, Context& x) {
    ForJson(k, "character", "default_attribute",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                NumberMap(k, "character", row, "default_attribute", j, &kStatIds);
                for (const auto& id : kStatIds)
                    if (j.is_object() && !j.contains(id))
                        k.Problem("character", row, "default_attribute", "lacks the stat '" + id + "'");
                const Cell* kind = k.Get(t, r, "loai_suc_manh");
                if (kind && kind->kind == Kind::Text && Lower(kind->text) != "physic" &&
                    Lower(kind->text) != "magic")
                    k.Problem("character", row, "loai_suc_manh",
                              "'" + kind->text + "' is neither physic nor magic");
                if (const Cell* c = k.Get(t, r, "ma_he"); c && c->kind == Kind::Text)
                    x.classes.insert(c->text);
            });
    if (k.Load("character").rows.empty()) k.Problem("character", "", "", "has no character");
    if (!Contains(Texts(k.Load("character"), "id"), "vuro"))
        k.Problem("character", "", "id", "has no 'vuro'");

    const Table& levels = k.Load("character_level");
    std::vector<int> lv = Ints(levels, "level");
    ExpectKeys(k, "character_level", "level", lv, Range(1, 101));
    int le = levels.Column("exp_required");
    int lo = levels.Column("level");
    if (le >= 0 && lo >= 0) {
        std::map<int, int64_t> exp;
        for (const auto& row : levels.rows)
            if (row[lo].kind == Kind::Integer && row[le].kind == Kind::Integer)
                exp[row[lo].integer] = row[le].integer;
        if (!exp.empty() && exp.begin()->second != 0)
            k.Problem("character_level", "level " + std::to_string(exp.begin()->first), "exp_required",
                      "the lowest level must need 0 experience, so that every experience finds a level");
        int64_t previous = -1;
        for (const auto& [level, e] : exp) {
            if (e <= previous)
                k.Problem("character_level", "level " + std::to_string(level), "exp_required",
                          "must grow with the level");
            previous = e;
        }
    }

    const Table& conv = k.Load("quy_doi_diem_thuoc_tinh");
    std::map<std::string, std::set<std::string>> kinds;
    ForJson(k, "quy_doi_diem_thuoc_tinh", "cac_chi_so",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                NumberMap(k, "quy_doi_diem_thuoc_tinh", row, "cac_chi_so", j, &kStatIds);
                const Cell* cls = k.Get(t, r, "ma_he");
                const Cell* kind = k.Get(t, r, "ma_diem_thuoc_tinh");
                if (cls && kind && !kinds[cls->text].insert(kind->text).second)
                    k.Problem("quy_doi_diem_thuoc_tinh", row, "ma_diem_thuoc_tinh",
                              "a second row of this kind");
            });
    (void)conv;
    for (const auto& cls : x.classes)
        for (const char* kind : {"suc_manh", "tri_tue", "the_chat", "suc_ben"})
            if (!kinds[cls].count(kind))
                k.Problem("quy_doi_diem_thuoc_tinh", "", "ma_diem_thuoc_tinh",
                          "the class '" + cls + "' has no row for '" + kind + "'");

    // Combat power: one row per stat and unit, read in any letter case.
    const Table& lc = k.Load("luc_chien");
    std::map<std::pair<std::string, std::string>, int> seen;
    for (size_t r = 0; r < lc.rows.size(); ++r) {
        const Cell* id = k.Get(lc, r, "id");
        const Cell* type = k.Get(lc, r, "type");
        const Cell* chi = k.Get(lc, r, "chi_so");
        if (!id || !type) continue;
        std::string row = Checker::RowLabel(lc, r);
        std::string unit = Lower(type->text);
        if (unit != "number" && unit != "multi")
            k.Problem("luc_chien", row, "type", "'" + type->text + "' is no unit");
        if (!Contains(kStatIds, id->text))
            k.Problem("luc_chien", row, "id", "'" + id->text + "' is not a stat id");
        if (++seen[{id->text, unit}] == 2)
            k.Problem("luc_chien", row, "type", "a second row for '" + id->text + "' with the unit " + unit);
        if (chi && chi->kind == Kind::Real && chi->real == 0)
            k.Problem("luc_chien", row, "chi_so", "must not be 0");
    }
    for (const auto& id : kStatIds)
        for (const char* unit : {"number", "multi"})
            if (!seen.count({id, unit}))
                k.Problem("luc_chien", "", "id", "has no row for '" + id + "' with the unit " + unit);
}

void CheckSkills(Checker& k) {
    const Table& skills = k.Load("character_skill");
    std::map<std::string, std::string> useWay;
    std::map<std::string, std::set<int>> ranks;
    std::map<std::string, int> basics;
    for (size_t r = 0; r < skills.rows.size(); ++r) {
        std::string row = Checker::RowLabel(skills, r);
        const Cell* id = k.Get(skills, r, "id");
        const Cell* owner = k.Get(skills, r, "character_id");
        const Cell* way = k.Get(skills, r, "use_way");
        const Cell* rank = k.Get(skills, r, "rank");
        if (!id || !owner || !way || !rank) continue;
        useWay[id->text] = way->text;
        if (!Contains({"basic attack", "unlock", "proactive", "passive"}, way->text))
            k.Problem("character_skill", row, "use_way", "'" + way->text + "' is no use way");
        if (way->text == "basic attack") ++basics[owner->text];
        ranks[owner->text].insert(static_cast<int>(rank->integer));
        if (!Contains(Texts(k.Load("character"), "id"), owner->text))
            k.Problem("character_skill", row, "character_id", "'" + owner->text + "' is no character");
    }
    for (const auto& [owner, set] : ranks) {
        int expected = 1;
        for (int rank : set)
            if (rank != expected++)
                k.Problem("character_skill", "", "rank",
                          "the ranks of '" + owner + "' must run 1, 2, ... without gaps");
        if (set.size() > 10)
            k.Problem("character_skill", "", "rank", "more than ten ranks for '" + owner + "'");
    }
    for (const auto& ch : Texts(k.Load("character"), "id"))
        if (basics[ch] != 1)
            k.Problem("character_skill", "", "use_way", "'" + ch + "' needs exactly one basic attack");
    for (const auto& [id, spec] : kSkills) {
        if (!useWay.count(id))
            k.Problem("character_skill", "", "id", "has no '" + id + "'");
        else if (useWay[id] != spec.first)
            k.Problem("character_skill", id, "use_way", "the battle uses '" + id + "' as " + spec.first);
    }

    std::map<std::string, std::vector<std::pair<int, Json>>> levels;
    ForJson(k, "character_skill_level", "data_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                NumberMap(k, "character_skill_level", row, "data_json", j, nullptr);
                const Cell* id = k.Get(t, r, "skill_id");
                const Cell* level = k.Get(t, r, "level");
                if (!id || !level) return;
                if (!useWay.count(id->text))
                    k.Problem("character_skill_level", row, "skill_id", "'" + id->text + "' is no skill");
                levels[id->text].emplace_back(static_cast<int>(level->integer), j);
                auto spec = kSkills.find(id->text);
                if (spec != kSkills.end())
                    for (const auto& p : spec->second.second)
                        if (!j.contains(p))
                            k.Problem("character_skill_level", row, "data_json",
                                      "lacks the parameter '" + p + "'");
                if (const Cell* cost = k.Get(t, r, "diem_ky_nang_can"); cost && cost->integer < 0)
                    k.Problem("character_skill_level", row, "diem_ky_nang_can", "must not be negative");
            });
    for (const auto& [id, way] : useWay) {
        auto& rows = levels[id];
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].first != static_cast<int>(i) + 1)
                k.Problem("character_skill_level", id, "level", "the levels must run 1, 2, ... without gaps");
            std::vector<std::string> keys, first;
            for (auto it = rows[i].second.begin(); it != rows[i].second.end(); ++it) keys.push_back(it.key());
            for (auto it = rows[0].second.begin(); it != rows[0].second.end(); ++it)
                first.push_back(it.key());
            if (keys != first)
                k.Problem("character_skill_level", id + " level " + std::to_string(rows[i].first),
                          "data_json", "every level of a skill carries the same parameters");
        }
        if (rows.empty()) k.Problem("character_skill_level", "", "skill_id", "'" + id + "' has no level");
    }
    // The tutorial battle arms these skills at level 10.
    for (const char* id : {"skill_4", "skill_6", "skill_8", "skill_12"})
        if (levels[id].size() < 10)
            k.Problem("character_skill_level", id, "level",
                      "the tutorial battle needs level 10 of this skill");
}

void CheckEquipment(Checker& k, Context& x) {
    const Table& items = k.Load("trang_bi");
    struct Key {
        std::string type, cls;
        int stars, level;
    };
    std::vector<Key> keys;
    for (size_t r = 0; r < items.rows.size(); ++r) {
        std::string row = Checker::RowLabel(items, r);
        const Cell* type = k.Get(items, r, "loai_trang_bi");
        const Cell* cls = k.Get(items, r, "he_nhan_vat_su_dung");
        const Cell* stars = k.Get(items, r, "sao_khi_sinh");
        const Cell* level = k.Get(items, r, "cap_yeu_cau");
        if (!type || !cls || !stars || !level) continue;
        if (!Contains(kItemTypes, type->text))
            k.Problem("trang_bi", row, "loai_trang_bi", "'" + type->text + "' is no type");
        if (!x.classes.count(cls->text))
            k.Problem("trang_bi", row, "he_nhan_vat_su_dung",
                      "'" + cls->text + "' is the class of no character");
        if (stars->integer < 1 || stars->integer > 10)
            k.Problem("trang_bi", row, "sao_khi_sinh", "stars run 1 to 10");
        double previous = 0;
        for (const auto& q : kQualities) {
            const Cell* v = k.Get(items, r, q);
            if (v && v->kind == Kind::Real) {
                if (v->real < previous)
                    k.Problem("trang_bi", row, q, "a better quality must not be worth less");
                previous = v->real;
            }
        }
        keys.push_back(
            {type->text, cls->text, static_cast<int>(stars->integer), static_cast<int>(level->integer)});
    }
    // A draw asks for the first item of a type, class and stars whose level lies in the band of the
    // character's level: [1, 50), [50, 100), [100, ...).
    const int bands[][2] = {{1, 50}, {50, 100}, {100, 2147483647}};
    for (const auto& cls : x.classes)
        for (const auto& type : kItemTypes)
            for (int stars : x.starsAsked)
                for (const auto& band : bands) {
                    bool found = std::any_of(keys.begin(), keys.end(), [&](const Key& key) {
                        return key.type == type && key.cls == cls && key.stars == stars &&
                               key.level >= band[0] && key.level < band[1];
                    });
                    if (!found)
                        k.Problem("trang_bi", "", "",
                                  "no item of type " + type + ", class " + cls + ", " +
                                      std::to_string(stars) + " stars for levels " + std::to_string(band[0]) +
                                      " up");
                }

    ExpectKeys(k, "cuong_hoa_vu_khi", "cuong_hoa", Ints(k.Load("cuong_hoa_vu_khi"), "cuong_hoa"),
               Range(0, 20));
    ExpectKeys(k, "cuong_hoa_trang_bi_phong_ngu", "cuong_hoa",
               Ints(k.Load("cuong_hoa_trang_bi_phong_ngu"), "cuong_hoa"), Range(0, 20));
    ExpectKeys(k, "luyen_kim", "star", Ints(k.Load("luyen_kim"), "star"), Range(0, 10));
    ExpectKeys(k, "destroy_cuong_hoa", "cuong_hoa", Ints(k.Load("destroy_cuong_hoa"), "cuong_hoa"),
               Range(0, 20));
    ExpectKeys(k, "destroy_sao", "sao", Ints(k.Load("destroy_sao"), "sao"), Range(0, 10));
    for (const auto& q : kQualities)
        if (!Contains(Texts(k.Load("destroy_pham_chat"), "pham_chat"), q))
            k.Problem("destroy_pham_chat", "", "pham_chat", "has no row for '" + q + "'");
    const Table& lk = k.Load("luyen_kim");
    for (size_t r = 0; r < lk.rows.size(); ++r) {
        const Cell* kind = k.Get(lk, r, "loai_tien");
        if (kind && kind->kind == Kind::Text && !Contains(kMoneyTypes, Lower(kind->text)))
            k.Problem("luyen_kim", Checker::RowLabel(lk, r), "loai_tien",
                      "'" + kind->text + "' is no price kind");
    }

    const Table& lines = k.Load("dong_phu");
    std::set<std::pair<std::string, std::string>> seen;
    for (size_t r = 0; r < lines.rows.size(); ++r) {
        std::string row = Checker::RowLabel(lines, r);
        const Cell* id = k.Get(lines, r, "thuoc_tinh_id");
        const Cell* unit = k.Get(lines, r, "unit");
        const Cell* lo = k.Get(lines, r, "min");
        const Cell* hi = k.Get(lines, r, "max");
        if (!id || !unit) continue;
        if (!Contains(kStatIds, id->text))
            k.Problem("dong_phu", row, "thuoc_tinh_id", "'" + id->text + "' is not a stat id");
        std::string u = Lower(unit->text);
        if (u != "number" && u != "multi")
            k.Problem("dong_phu", row, "unit", "'" + unit->text + "' is no unit");
        if (!seen.insert({id->text, u}).second)
            k.Problem("dong_phu", row, "unit", "a second row of this stat and unit");
        if (lo && hi && lo->IsNumber() && hi->IsNumber() && lo->Number() > hi->Number())
            k.Problem("dong_phu", row, "max", "is below min");
    }
    // Lookups ask for the unit as 'number' and as 'Number': both must find the same rows.
    for (const char* unit : {"number", "multi"}) {
        std::string member = unit;
        member[0] = static_cast<char>(member[0] - 'a' + 'A');
        Table lower = k.Run("SELECT count(*) FROM dong_phu WHERE unit = '" + std::string(unit) + "'");
        Table upper = k.Run("SELECT count(*) FROM dong_phu WHERE unit = '" + member + "'");
        if (!lower.rows.empty() && !upper.rows.empty() &&
            lower.rows[0][0].integer != upper.rows[0][0].integer)
            k.Problem("dong_phu", "", "unit",
                      "must compare without regard to letter case ('" + std::string(unit) + "' and '" +
                          member + "' find different rows)");
    }
}

void CheckMaterials(Checker& k, Context& x) {
    for (const auto& id : Texts(k.Load("nguyen_lieu"), "id")) x.materials.insert(id);
    for (const auto& list : {kSpecialMaterials, kNamedMaterials})
        for (const auto& id : list)
            if (!x.materials.count(id)) k.Problem("nguyen_lieu", "", "id", "has no row for '" + id + "'");
    const Table& t = k.Load("nguyen_lieu");
    for (size_t r = 0; r < t.rows.size(); ++r) {
        const Cell* id = k.Get(t, r, "id");
        const Cell* way = k.Get(t, r, "use_way");
        if (!id || !way) continue;
        bool opens =
            Contains({"ruong trang bi 1", "ruong trang bi 2", "ruong trang bi 3", "goi ho tro"}, id->text);
        bool inventory = way->kind == Kind::Text && Lower(way->text) == "inventory";
        if (opens != inventory)
            k.Problem("nguyen_lieu", Checker::RowLabel(t, r), "use_way",
                      opens ? "this material opens from the inventory: 'inventory'"
                            : "only chests and the support pack open from the inventory");
    }
    std::map<std::string, std::vector<std::string>> params = {
        {"sach ma phap bang 1",
         {"cooldown", "damage_percent_min", "damage_percent_max", "slow_duration", "slow_percent_min",
          "slow_percent_max"}},
        {"sach ma phap hoa 1", {"cooldown", "damage_percent_min", "damage_percent_max"}}};
    std::set<std::string> usable;
    ForJson(k, "nguyen_lieu_can_use", "data_json",
            [&](const Table& tt, size_t r, const std::string& row, const Json& j) {
                NumberMap(k, "nguyen_lieu_can_use", row, "data_json", j, nullptr);
                const Cell* id = k.Get(tt, r, "id");
                if (!id) return;
                usable.insert(id->text);
                if (!x.materials.count(id->text))
                    k.Problem("nguyen_lieu_can_use", row, "id", "'" + id->text + "' is no material");
                for (const auto& p : params[id->text])
                    if (!j.contains(p))
                        k.Problem("nguyen_lieu_can_use", row, "data_json", "lacks '" + p + "'");
                for (const char* range : {"damage_percent", "slow_percent"}) {
                    std::string lo = std::string(range) + "_min", hi = std::string(range) + "_max";
                    if (j.contains(lo) && j.contains(hi) && j[lo].is_number() && j[hi].is_number() &&
                        j[lo].get<double>() > j[hi].get<double>())
                        k.Problem("nguyen_lieu_can_use", row, "data_json", hi + " is below " + lo);
                }
            });
    for (const auto& [id, list] : params)
        if (!usable.count(id)) k.Problem("nguyen_lieu_can_use", "", "id", "has no row for '" + id + "'");
}

void CheckAdventure(Checker& k, Context& x) {
    const Table& enemies = k.Load("enemy");
    for (size_t r = 0; r < enemies.rows.size(); ++r) {
        std::string row = Checker::RowLabel(enemies, r);
        const Cell* id = k.Get(enemies, r, "id");
        const Cell* type = k.Get(enemies, r, "type");
        const Cell* move = k.Get(enemies, r, "move_type");
        if (!id || !type || !move) continue;
        x.enemies.insert(id->text);
        if (!Contains({"character", "monster", "mini boss", "boss"}, Lower(type->text)))
            k.Problem("enemy", row, "type", "'" + type->text + "' is no fighter type");
        if (!Contains({"ground", "idle", "fly", "idle air", "fall"}, Lower(move->text)))
            k.Problem("enemy", row, "move_type", "'" + move->text + "' is no move type");
    }
    ForJson(k, "enemy", "attributes", [&](const Table&, size_t, const std::string& row, const Json& j) {
        NumberMap(k, "enemy", row, "attributes", j, &kStatIds);
        if (!j.is_object()) return;
        for (const char* id : {"hp", "atk_speed"})
            if (!j.contains(id) || !j[id].is_number() || j[id].get<double>() <= 0)
                k.Problem("enemy", row, "attributes", std::string("'") + id + "' must be above 0");
    });

    std::vector<int> chapters = Ints(k.Load("adventure_chapter"), "chapter");
    std::set<int> chapterSet(chapters.begin(), chapters.end());
    const Table& lv = k.Load("adventure_level");
    std::map<int, std::set<int>> levels;
    for (size_t r = 0; r < lv.rows.size(); ++r) {
        const Cell* c = k.Get(lv, r, "chapter");
        const Cell* l = k.Get(lv, r, "level");
        if (!c || !l) continue;
        if (!chapterSet.count(static_cast<int>(c->integer)))
            k.Problem("adventure_level", Checker::RowLabel(lv, r), "chapter",
                      "the chapter has no adventure_chapter row");
        if (!levels[static_cast<int>(c->integer)].insert(static_cast<int>(l->integer)).second)
            k.Problem("adventure_level", Checker::RowLabel(lv, r), "level", "appears twice");
    }
    for (int c : chapterSet) {
        int expected = 0;
        for (int l : levels[c])
            if (l != expected++)
                k.Problem("adventure_level", "chapter " + std::to_string(c), "level",
                          "levels must run 0, 1, ... without gaps");
        // The drop tables and their previews group levels 0 to 14.
        if (!levels[c].empty() && (*levels[c].rbegin() > 14))
            k.Problem("adventure_level", "chapter " + std::to_string(c), "level",
                      "the drop tables know levels 0 to 14");
        if (levels[c].empty())
            k.Problem("adventure_level", "chapter " + std::to_string(c), "level", "has no level");
    }

    // Stages and turns of each level, in stored order.
    std::map<std::pair<int, int>, std::map<int, std::vector<int>>> stages;
    ForJson(
        k, "adventure_battle_data", "data_json",
        [&](const Table& t, size_t r, const std::string& row, const Json& j) {
            const Cell* c = k.Get(t, r, "chapter");
            const Cell* l = k.Get(t, r, "level");
            const Cell* s = k.Get(t, r, "stage");
            const Cell* tu = k.Get(t, r, "turn");
            if (!c || !l || !s || !tu) return;
            stages[{static_cast<int>(c->integer), static_cast<int>(l->integer)}][static_cast<int>(s->integer)]
                .push_back(static_cast<int>(tu->integer));
            if (!j.is_array() || j.empty()) {
                k.Problem("adventure_battle_data", row, "data_json",
                          "expected a non-empty array of enemy groups");
                return;
            }
            for (size_t i = 0; i < j.size(); ++i) {
                const Json& g = j[i];
                std::string where = "group " + std::to_string(i) + ": ";
                if (!g.is_object() || !g.contains("id") || !g["id"].is_string() || !g.contains("amount") ||
                    !g["amount"].is_number_integer() || !g.contains("level") || !g["level"].is_number() ||
                    !g.contains("posX") || !g["posX"].is_number()) {
                    k.Problem("adventure_battle_data", row, "data_json",
                              where + "expected {\"id\", \"amount\", \"level\", \"posX\"[, \"scale\"]}");
                    continue;
                }
                if (!x.enemies.count(g["id"].get<std::string>()))
                    k.Problem("adventure_battle_data", row, "data_json",
                              where + "'" + g["id"].get<std::string>() + "' is no enemy");
                if (g["amount"].get<int>() < 1)
                    k.Problem("adventure_battle_data", row, "data_json", where + "amount below 1");
                if (g["level"].get<double>() <= 0)
                    k.Problem("adventure_battle_data", row, "data_json", where + "level must be above 0");
                double posX = g["posX"].get<double>();
                if (posX < 0 || posX > 1)
                    k.Problem("adventure_battle_data", row, "data_json", where + "posX runs 0 to 1");
                if (g.contains("scale") && (!g["scale"].is_number() || g["scale"].get<double>() <= 0))
                    k.Problem("adventure_battle_data", row, "data_json",
                              where + "scale must be a number above 0");
            }
        });
    for (const auto& [level, stageMap] : stages) {
        std::string where =
            "chapter " + std::to_string(level.first) + " level " + std::to_string(level.second);
        if (!levels[level.first].count(level.second))
            k.Problem("adventure_battle_data", where, "level", "the level has no adventure_level row");
        int expected = 0;
        for (const auto& [stage, turns] : stageMap) {
            if (stage != expected++)
                k.Problem("adventure_battle_data", where, "stage",
                          "stages must be numbered 0 to n-1 without gaps");
            for (size_t i = 0; i < turns.size(); ++i)
                if (turns[i] != static_cast<int>(i))
                    k.Problem("adventure_battle_data", where + " stage " + std::to_string(stage), "turn",
                              "turns must be stored in order 0, 1, ... without gaps");
        }
    }
    for (const auto& [c, set] : levels)
        for (int l : set)
            if (!stages.count({c, l}))
                k.Problem("adventure_battle_data",
                          "chapter " + std::to_string(c) + " level " + std::to_string(l), "",
                          "the level has no stage");
}

// Checks a weight map and returns its 32-bit sum; `keys` (when given) names the allowed keys.
std::optional<float> WeightMap(Checker& k, const std::string& row, const Json& j,
                               const std::vector<std::string>* keys, bool integerKeys, std::set<int>* stars) {
    if (!j.is_object()) {
        k.Problem("bang_ti_le", row, "data_json", "expected a JSON object of weights");
        return std::nullopt;
    }
    std::vector<float> weights;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number() || it.value().get<double>() < 0)
            k.Problem("bang_ti_le", row, "data_json",
                      "the weight of '" + it.key() + "' is not a number of 0 or more");
        else
            weights.push_back(it.value().get<float>());
        if (integerKeys) {
            if (it.key().empty() || it.key().find_first_not_of("0123456789") != std::string::npos)
                k.Problem("bang_ti_le", row, "data_json", "'" + it.key() + "' is not a whole number");
            else if (stars)
                stars->insert(std::stoi(it.key()));
        } else if (keys && !Contains(*keys, it.key())) {
            k.Problem("bang_ti_le", row, "data_json", "'" + it.key() + "' is not a key this table may have");
        }
    }
    return Sum32(weights);
}

void Expect100(Checker& k, const std::string& row, std::optional<float> sum) {
    if (sum && *sum != 100.0f) {
        std::ostringstream s;
        s.precision(9);
        s << "the weights sum to " << *sum << " in 32-bit floats, not exactly 100";
        k.Problem("bang_ti_le", row, "data_json", s.str());
    }
}

// A table of entries {<weightKey>: weight, <amountKey>: amount} keyed by material or item type.
std::optional<float> EntryMap(Checker& k, const Context& x, const std::string& row, const Json& j,
                              const std::string& weightKey, const std::string& amountKey, bool itemTypesToo) {
    if (!j.is_object()) {
        k.Problem("bang_ti_le", row, "data_json", "expected a JSON object of entries");
        return std::nullopt;
    }
    std::vector<float> weights;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Json& e = it.value();
        if (!e.is_object() || !e.contains(weightKey) || !e[weightKey].is_number() || !e.contains(amountKey) ||
            !e[amountKey].is_number()) {
            k.Problem(
                "bang_ti_le", row, "data_json",
                "'" + it.key() + "' needs {\"" + weightKey + "\": number, \"" + amountKey + "\": number}");
            continue;
        }
        weights.push_back(e[weightKey].get<float>());
        bool known = x.materials.count(it.key()) || (itemTypesToo && Contains(kItemTypes, it.key()));
        if (!known)
            k.Problem("bang_ti_le", row, "data_json",
                      "'" + it.key() + "' is neither a material nor an item type");
        if (e[amountKey].get<double>() <= 0)
            k.Problem("bang_ti_le", row, "data_json", "'" + it.key() + "' drops nothing");
    }
    return Sum32(weights);
}

void CheckProbability(Checker& k, Context& x) {
    std::map<std::string, Json> tables;
    std::map<std::string, std::string> rowOf;
    ForJson(k, "bang_ti_le", "data_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                const Cell* id = k.Get(t, r, "id");
                if (!id || id->kind != Kind::Text) return;
                tables[id->text] = j;
                rowOf[id->text] = row;
            });
    auto row = [&](const std::string& id) { return rowOf.count(id) ? rowOf[id] : id; };
    auto need = [&](const std::string& id) -> const Json* {
        if (!tables.count(id)) {
            k.Problem("bang_ti_le", "", "id", "has no row '" + id + "'");
            return nullptr;
        }
        return &tables[id];
    };
    for (const char* id : {"adventure/exp", "adventure/coin"})
        if (const Json* j = need(id); j && !(j->is_number_integer() && j->get<int64_t>() > 0))
            k.Problem("bang_ti_le", row(id), "data_json", "expected a whole number above 0 as text");
    for (int d : {1, 2}) {
        std::string id = "adventure/multi enemy level/do kho " + std::to_string(d);
        if (const Json* j = need(id); j && !(j->is_number() && j->get<double>() > 0))
            k.Problem("bang_ti_le", row(id), "data_json", "expected a decimal number above 0 as text");
    }
    if (const Json* j = need("adventure/pham chat"))
        Expect100(k, row("adventure/pham chat"),
                  WeightMap(k, row("adventure/pham chat"), *j, &kQualities, false, nullptr));
    for (int d : {0, 1, 2}) {
        std::string id = "adventure/sao/do kho " + std::to_string(d);
        if (const Json* j = need(id))
            Expect100(k, row(id), WeightMap(k, row(id), *j, nullptr, true, &x.starsAsked));
    }
    for (const auto& g : kFallGroups) {
        std::string id = "adventure/fall item/" + g;
        if (const Json* j = need(id)) {
            // What is left up to 100 drops nothing; beyond 100 a drop could never be reached.
            auto sum = EntryMap(k, x, row(id), *j, "ti_le", "so_luong", true);
            if (sum && *sum > 100.0f)
                k.Problem("bang_ti_le", row(id), "data_json", "the drop weights exceed 100");
            if (j->is_object())
                for (auto it = j->begin(); it != j->end(); ++it)
                    if (!Contains({"ruby", "bot cuong hoa", "bot luyen kim"}, it.key()) &&
                        !Contains(kItemTypes, it.key()))
                        k.Problem("bang_ti_le", row(id), "data_json",
                                  "'" + it.key() + "' cannot drop in a level");
        }
    }
    if (const Json* j = need("ruong trang bi/ti le loai trang bi"))
        Expect100(k, row("ruong trang bi/ti le loai trang bi"),
                  WeightMap(k, row("ruong trang bi/ti le loai trang bi"), *j, &kItemTypes, false, nullptr));
    if (const Json* j = need("ruong trang bi/ti le pham chat"))
        Expect100(k, row("ruong trang bi/ti le pham chat"),
                  WeightMap(k, row("ruong trang bi/ti le pham chat"), *j, &kQualities, false, nullptr));
    for (int n : {1, 2, 3}) {
        std::string id = "ruong trang bi " + std::to_string(n) + "/ti le sao";
        if (const Json* j = need(id))
            Expect100(k, row(id), WeightMap(k, row(id), *j, nullptr, true, &x.starsAsked));
    }

    // Equipment packs of the shop name their five tables.
    const Table& shop = k.Load("shop");
    int ip = shop.Column("items_data"), pp = shop.Column("package");
    if (ip < 0 || pp < 0) return;
    for (size_t r = 0; r < shop.rows.size(); ++r) {
        if (shop.rows[r][pp].text.rfind("trang bi/", 0) != 0) continue;
        std::string srow = Checker::RowLabel(shop, r);
        auto pack = k.ParseJson("shop", srow, "items_data", shop.rows[r][ip]);
        if (!pack) continue;
        if (!pack->is_object() || !pack->contains("bang_ti_le") || !(*pack)["bang_ti_le"].is_object()) {
            k.Problem("shop", srow, "items_data", "an equipment pack needs {\"bang_ti_le\": {...}}");
            continue;
        }
        const Json& names = (*pack)["bang_ti_le"];
        static const std::vector<std::string> parts = {"trang_bi_hoac_nguyen_lieu", "loai_trang_bi",
                                                       "pham_chat", "sao", "nguyen_lieu"};
        for (const auto& part : parts) {
            if (!names.contains(part) || !names[part].is_string()) {
                k.Problem("shop", srow, "items_data", "the pack names no table for '" + part + "'");
                continue;
            }
            std::string id = names[part].get<std::string>();
            const Json* j = need(id);
            if (!j) continue;
            std::optional<float> sum;
            if (part == "trang_bi_hoac_nguyen_lieu") {
                static const std::vector<std::string> kinds = {"trang_bi", "nguyen_lieu"};
                sum = WeightMap(k, row(id), *j, &kinds, false, nullptr);
            } else if (part == "loai_trang_bi") {
                sum = WeightMap(k, row(id), *j, &kItemTypes, false, nullptr);
            } else if (part == "pham_chat") {
                sum = WeightMap(k, row(id), *j, &kQualities, false, nullptr);
            } else if (part == "sao") {
                sum = WeightMap(k, row(id), *j, nullptr, true, &x.starsAsked);
            } else {
                sum = EntryMap(k, x, row(id), *j, "ti le", "so luong", false);
            }
            Expect100(k, row(id), sum);
        }
    }
}

void CheckShop(Checker& k, const Context& x) {
    const Table& shop = k.Load("shop");
    std::set<std::string> packages, kinds;
    for (size_t r = 0; r < shop.rows.size(); ++r) {
        std::string row = Checker::RowLabel(shop, r);
        auto text = [&](const char* c) {
            const Cell* cell = k.Get(shop, r, c);
            return cell && cell->kind == Kind::Text ? cell->text : std::string();
        };
        auto number = [&](const char* c) {
            const Cell* cell = k.Get(shop, r, c);
            return cell && cell->IsNumber() ? cell->Number() : 0.0;
        };
        std::string package = text("package"), money = Lower(text("loai_tien")),
                    over = Lower(text("loai_tien_override"));
        packages.insert(package);
        if (!Contains(kShopPackages, package))
            k.Problem("shop", row, "package", "'" + package + "' is no shop tab");
        if (!Contains(kMoneyTypes, money))
            k.Problem("shop", row, "loai_tien", "'" + money + "' is no price kind");
        kinds.insert(money);
        if (!over.empty()) {
            if (!Contains(kMoneyTypes, over))
                k.Problem("shop", row, "loai_tien_override", "'" + over + "' is no price kind");
            kinds.insert(over);
        }
        if ((money == "nguyen lieu" || over == "nguyen lieu") && !x.materials.count(text("additional_data")))
            k.Problem("shop", row, "additional_data", "a price in materials names the material that pays");
        if (money == "cash" && text("iap_product_id").empty())
            k.Problem("shop", row, "iap_product_id", "a cash price needs the store's product id");
        if (money == "ads" || money == "online")
            if (number("price") < 1 || std::floor(number("price")) != number("price"))
                k.Problem("shop", row, "price", "videos and minutes are counted in whole numbers from 1");
        if (number("price") < 0 || number("price_sale") < 0 || number("price_override") < 0)
            k.Problem("shop", row, "price", "prices must not be negative");
        if (number("amount") <= 0) k.Problem("shop", row, "amount", "the item must grant something");
        std::string items = text("items_data");
        if (package == "tieu dung/ho tro" && !x.materials.count(items))
            k.Problem("shop", row, "items_data", "a support item names the material it grants");
        if (package == "tieu dung/ruby" && !items.empty()) {
            if (auto j = k.ParseJson("shop", row, "items_data", *k.Get(shop, r, "items_data")))
                OneMaterial(k, x, "shop", row, "items_data", *j);
        }
        if (package == "dac biet/combo") {
            if (auto j = k.ParseJson("shop", row, "items_data", *k.Get(shop, r, "items_data")))
                MaterialList(k, x, "shop", row, "items_data", *j, "so_luong");
        }
    }
    for (const auto& p : kShopPackages)
        if (!packages.count(p)) k.Problem("shop", "", "package", "the tab '" + p + "' has no item");
    for (const auto& m : kMoneyTypes)
        if (!kinds.count(m)) k.Problem("shop", "", "loai_tien", "no item is priced in '" + m + "'");
    const Table& single = k.Load("shop_single");
    std::vector<std::string> ids = Texts(single, "id");
    for (const char* id : {"tay diem ky nang", "diem thuoc tinh"})
        if (!Contains(ids, id)) k.Problem("shop_single", "", "id", std::string("has no row '") + id + "'");
    for (size_t r = 0; r < single.rows.size(); ++r) {
        const Cell* kind = k.Get(single, r, "loai_tien");
        if (kind && !Contains(kMoneyTypes, Lower(kind->text)))
            k.Problem("shop_single", Checker::RowLabel(single, r), "loai_tien",
                      "'" + kind->text + "' is no price kind");
    }
}

void CheckVip(Checker& k, const Context& x) {
    const Table& vip = k.Load("vip");
    std::map<int, int64_t> points;
    for (size_t r = 0; r < vip.rows.size(); ++r) {
        const Cell* level = k.Get(vip, r, "vip_level");
        const Cell* need = k.Get(vip, r, "vip_point_required");
        if (level && need && level->kind == Kind::Integer && need->kind == Kind::Integer)
            points[static_cast<int>(level->integer)] = need->integer;
    }
    std::vector<int> levels;
    for (const auto& [l, p] : points) levels.push_back(l);
    ExpectKeys(k, "vip", "vip_level", levels, Range(0, 9));
    if (points.count(0) && points[0] != 0)
        k.Problem("vip", "level 0", "vip_point_required", "level 0 starts at 0 points");
    int64_t previous = -1;
    for (const auto& [l, p] : points) {
        if (p <= previous)
            k.Problem("vip", "level " + std::to_string(l), "vip_point_required", "must grow with the level");
        previous = p;
    }
    ForJson(k, "vip", "material_gift_json", [&](const Table&, size_t, const std::string& row, const Json& j) {
        MaterialList(k, x, "vip", row, "material_gift_json", j, "so_luong");
    });
    const Table& bonus = k.Load("vip_bonus");
    for (size_t r = 0; r < bonus.rows.size(); ++r) {
        const Cell* id = k.Get(bonus, r, "bonus_id");
        const Cell* level = k.Get(bonus, r, "level");
        if (id && !Contains(kVipBonusIds, id->text))
            k.Problem("vip_bonus", Checker::RowLabel(bonus, r), "bonus_id",
                      "'" + id->text + "' is no VIP bonus");
        if (level && (level->integer < 0 || level->integer > 9))
            k.Problem("vip_bonus", Checker::RowLabel(bonus, r), "level", "VIP levels run 0 to 9");
    }
    ExpectKeys(k, "bong_loc_hang_ngay", "vip_level", Ints(k.Load("bong_loc_hang_ngay"), "vip_level"),
               Range(1, 9));
    ForJson(k, "bong_loc_hang_ngay", "gift_nguyen_lieu",
            [&](const Table&, size_t, const std::string& row, const Json& j) {
                MaterialList(k, x, "bong_loc_hang_ngay", row, "gift_nguyen_lieu", j, "so_luong");
            });
}

void CheckMissions(Checker& k, const Context& x) {
    int points = 0;
    bool online = false;
    ForJson(k, "daily_mission", "actionID_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                ActionList(k, "daily_mission", row, "actionID_json", j);
                const Cell* id = k.Get(t, r, "id");
                const Cell* request = k.Get(t, r, "request");
                const Cell* point = k.Get(t, r, "point");
                if (request && request->integer <= 0)
                    k.Problem("daily_mission", row, "request", "must be above 0");
                if (point) points += static_cast<int>(point->integer);
                if (id && id->text == "dm_6") {
                    online = true;
                    if (!(j.is_array() && j.size() == 1 && j[0] == "online"))
                        k.Problem("daily_mission", row, "actionID_json",
                                  "dm_6 counts minutes online: [\"online\"]");
                }
            });
    if (!online) k.Problem("daily_mission", "", "id", "has no 'dm_6'");
    if (points < 30) k.Problem("daily_mission", "", "point", "a day's missions must reach the milestone 30");
    ExpectKeys(k, "daily_mission_qua_ngay", "moc", Ints(k.Load("daily_mission_qua_ngay"), "moc"),
               {10, 20, 30});
    ExpectKeys(k, "daily_mission_qua_tuan", "moc", Ints(k.Load("daily_mission_qua_tuan"), "moc"), {100, 200});
    ForJson(k, "daily_mission_qua_ngay", "nguyen_lieu",
            [&](const Table&, size_t, const std::string& row, const Json& j) {
                OneMaterial(k, x, "daily_mission_qua_ngay", row, "nguyen_lieu", j);
            });
    ForJson(k, "daily_mission_qua_tuan", "nguyen_lieu",
            [&](const Table&, size_t, const std::string& row, const Json& j) {
                MaterialList(k, x, "daily_mission_qua_tuan", row, "nguyen_lieu", j, "amount");
            });

    std::set<std::string> achievements;
    ForJson(k, "achievement", "actionID_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                ActionList(k, "achievement", row, "actionID_json", j);
                if (const Cell* id = k.Get(t, r, "id")) achievements.insert(id->text);
            });
    const Table& marks = k.Load("achievement_landmark");
    std::map<std::string, std::map<int, std::pair<int64_t, int64_t>>> ladders;
    for (size_t r = 0; r < marks.rows.size(); ++r) {
        const Cell* id = k.Get(marks, r, "achievement_id");
        const Cell* index = k.Get(marks, r, "index");
        const Cell* request = k.Get(marks, r, "request");
        const Cell* diamond = k.Get(marks, r, "diamond");
        if (!id || !index || !request || !diamond) continue;
        if (!achievements.count(id->text))
            k.Problem("achievement_landmark", Checker::RowLabel(marks, r), "achievement_id",
                      "no such achievement");
        ladders[id->text][static_cast<int>(index->integer)] = {request->integer, diamond->integer};
        if (diamond->integer <= 0)
            k.Problem("achievement_landmark", Checker::RowLabel(marks, r), "diamond", "must be above 0");
    }
    for (const auto& a : achievements) {
        const auto& ladder = ladders[a];
        if (ladder.empty()) k.Problem("achievement_landmark", a, "index", "the achievement has no milestone");
        int expected = 0;
        int64_t previous = 0;
        for (const auto& [index, v] : ladder) {
            if (index != expected++)
                k.Problem("achievement_landmark", a, "index", "milestones run 0, 1, ... without gaps");
            if (v.first <= previous)
                k.Problem("achievement_landmark", a, "request", "each milestone asks more than the last");
            previous = v.first;
        }
    }
}

void CheckGifts(Checker& k, const Context& x) {
    std::vector<int> check = Ints(k.Load("diem_danh_hang_ngay"), "moc_qua");
    ExpectKeys(k, "diem_danh_hang_ngay", "moc_qua", check, {3, 7, 14, 21, 28});
    for (int m : check)
        if (m < 1 || m > 28)
            k.Problem("diem_danh_hang_ngay", std::to_string(m), "moc_qua", "a cycle counts 1 to 28");
    ExpectKeys(k, "danh_vong_mien_phi", "moc_qua", Ints(k.Load("danh_vong_mien_phi"), "moc_qua"),
               Range(1, 7));
    ExpectKeys(k, "ho_tro_tan_thu", "day", Ints(k.Load("ho_tro_tan_thu"), "day"), Range(1, 7));
    for (const char* table : {"diem_danh_hang_ngay", "danh_vong_mien_phi", "qua_online"})
        ForJson(k, table, "gift_nguyen_lieu",
                [&](const Table&, size_t, const std::string& row, const Json& j) {
                    MaterialList(k, x, table, row, "gift_nguyen_lieu", j, "so_luong");
                });
    const Table& help = k.Load("ho_tro_tan_thu");
    for (size_t r = 0; r < help.rows.size(); ++r) {
        const Cell* id = k.Get(help, r, "nguyen_lieu_id");
        const Cell* amount = k.Get(help, r, "nguyen_lieu_amount");
        if (id && !x.materials.count(id->text))
            k.Problem("ho_tro_tan_thu", Checker::RowLabel(help, r), "nguyen_lieu_id",
                      "'" + id->text + "' is no material");
        if (amount && amount->integer <= 0)
            k.Problem("ho_tro_tan_thu", Checker::RowLabel(help, r), "nguyen_lieu_amount", "must be above 0");
    }
    for (int m : Ints(k.Load("qua_online"), "minutes"))
        if (m <= 0) k.Problem("qua_online", std::to_string(m), "minutes", "must be above 0");

    std::set<std::string> firstTopUp;
    ForJson(
        k, "lan_dau_nap_the", "data_json",
        [&](const Table& t, size_t r, const std::string& row, const Json& j) {
            const Cell* id = k.Get(t, r, "id");
            if (!id) return;
            firstTopUp.insert(id->text);
            if (id->text == "nguyen lieu")
                MaterialList(k, x, "lan_dau_nap_the", row, "data_json", j, "amount");
            if (id->text != "vu khi") return;
            // One equipment item as a saved record.
            const Table& items = k.Load("trang_bi");
            int typeIndex = -1;
            std::string itemType;
            if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
                k.Problem("lan_dau_nap_the", row, "data_json", "expected a saved equipment item with its id");
                return;
            }
            for (size_t i = 0; i < items.rows.size(); ++i)
                if (items.rows[i][0].text == j["id"].get<std::string>()) itemType = items.rows[i][1].text;
            typeIndex = static_cast<int>(std::find(kItemTypes.begin(), kItemTypes.end(), itemType) -
                                         kItemTypes.begin());
            if (itemType.empty())
                k.Problem("lan_dau_nap_the", row, "data_json", "the item is not in trang_bi");
            if (!j.contains("itemType") || !j["itemType"].is_number_integer() ||
                j["itemType"].get<int>() != typeIndex)
                k.Problem("lan_dau_nap_the", row, "data_json",
                          "itemType must be the catalogue's type (" + itemType + ")");
            if (!j.contains("phamChatID") || !j["phamChatID"].is_string() ||
                !Contains(kQualities, j["phamChatID"].get<std::string>())) {
                k.Problem("lan_dau_nap_the", row, "data_json", "phamChatID must be a quality id");
                return;
            }
            int quality = static_cast<int>(
                std::find(kQualities.begin(), kQualities.end(), j["phamChatID"].get<std::string>()) -
                kQualities.begin());
            if (!j.contains("sao") || !j["sao"].is_number_integer() || j["sao"].get<int>() < 1 ||
                j["sao"].get<int>() > 10)
                k.Problem("lan_dau_nap_the", row, "data_json", "sao runs 1 to 10");
            if (!j.contains("cuongHoa") || !j["cuongHoa"].is_number_integer() ||
                j["cuongHoa"].get<int>() < 0 || j["cuongHoa"].get<int>() > 20)
                k.Problem("lan_dau_nap_the", row, "data_json", "cuongHoa runs 0 to 20");
            static const std::map<std::string, std::vector<std::string>> mainStat = {
                {"vu_khi", {"p_dmg", "m_dmg"}}, {"ao", {"p_def"}}, {"quan", {"m_def"}}, {"mu", {"hp"}}};
            const Json main = j.value("dongChinhCore", Json());
            if (!main.is_object() || !mainStat.count(itemType) ||
                !Contains(mainStat.at(itemType), main.value("id", std::string())) ||
                main.value("unit", -1) != 0)
                k.Problem("lan_dau_nap_the", row, "data_json",
                          "dongChinhCore must be the type's main stat as a number");
            const Json lines = j.value("listDongPhuCore", Json());
            if (!lines.is_array() || static_cast<int>(lines.size()) != quality)
                k.Problem("lan_dau_nap_the", row, "data_json", "a quality of rank n has n secondary lines");
            else
                for (const Json& line : lines) {
                    double v = line.value("value", -1.0);
                    std::string id = line.value("id", std::string());
                    int unit = line.value("unit", -1);
                    if (!Contains(kStatIds, id) || v < 0 || v > 1)
                        k.Problem("lan_dau_nap_the", row, "data_json",
                                  "a secondary line is a stat id with a roll in [0, 1]");
                    // Its value is read from the secondary-line table by id and unit.
                    const char* unitName = unit == 0 ? "number" : unit == 1 ? "multi" : nullptr;
                    if (!unitName || !Contains(kStatIds, id)) continue;
                    Table found = k.Run("SELECT count(*) FROM dong_phu WHERE thuoc_tinh_id = '" + id +
                                        "' AND unit = '" + unitName + "'");
                    if (found.rows.empty() || found.rows[0][0].integer == 0)
                        k.Problem("lan_dau_nap_the", row, "data_json",
                                  "the secondary line " + id + " (" + unitName + ") has no dong_phu row");
                }
        });
    for (const char* id : {"vu khi", "nguyen lieu"})
        if (!firstTopUp.count(id))
            k.Problem("lan_dau_nap_the", "", "id", std::string("has no row '") + id + "'");

    const Table& wheel = k.Load("lucky_wheel");
    ExpectKeys(k, "lucky_wheel", "index", Ints(wheel, "index"), Range(0, 11));
    if (wheel.rows.size() != 12)
        k.Problem("lucky_wheel", "", "index", "the wheel turns 30 degrees a slot: 12 slots");
    std::vector<float> weights;
    int wc = wheel.Column("ti_le");
    if (wc >= 0)
        for (const auto& row : wheel.rows)
            if (row[wc].kind == Kind::Real) weights.push_back(static_cast<float>(row[wc].real));
    if (Sum32(weights) != 100.0f) {
        std::ostringstream s;
        s.precision(9);
        s << "the slot weights sum to " << Sum32(weights) << " in 32-bit floats, not exactly 100";
        k.Problem("lucky_wheel", "", "ti_le", s.str());
    }
    ForJson(k, "lucky_wheel", "data_json", [&](const Table&, size_t, const std::string& row, const Json& j) {
        OneMaterial(k, x, "lucky_wheel", row, "data_json", j);
    });
}

void CheckOthers(Checker& k, const Context& x) {
    bool pack = false;
    const Table& kv = k.Load("key_value");
    for (size_t r = 0; r < kv.rows.size(); ++r) {
        const Cell* id = k.Get(kv, r, "id");
        if (!id || id->text != "goi ho tro") continue;
        pack = true;
        if (auto j = k.ParseJson("key_value", Checker::RowLabel(kv, r), "data", *k.Get(kv, r, "data")))
            MaterialList(k, x, "key_value", Checker::RowLabel(kv, r), "data", *j, "amount");
    }
    if (!pack) k.Problem("key_value", "", "id", "has no row 'goi ho tro'");

    const Table& hints = k.Load("scene_transition_hint");
    std::set<std::string> tags;
    bool all = false;
    int gc = hints.Column("group"), tc = hints.Column("tag");
    if (gc >= 0 && tc >= 0)
        for (const auto& row : hints.rows) {
            if (row[gc].text == "all") all = true;
            if (row[gc].text == "chapter") tags.insert(row[tc].text);
        }
    if (!all) k.Problem("scene_transition_hint", "", "group", "has no hint of the group 'all'");
    for (int c : Ints(k.Load("adventure_chapter"), "chapter"))
        if (!tags.count(std::to_string(c)))
            k.Problem("scene_transition_hint", "", "tag",
                      "the chapter " + std::to_string(c) + " has no hint");

    const Table& tut = k.Load("tutorial");
    std::set<std::string> ids;
    double previous = -1e300;
    for (size_t r = 0; r < tut.rows.size(); ++r) {
        const Cell* id = k.Get(tut, r, "id");
        const Cell* step = k.Get(tut, r, "step");
        if (!id || !step) continue;
        if (!ids.insert(id->text).second)
            k.Problem("tutorial", Checker::RowLabel(tut, r), "id", "a step id appears twice");
        if (step->IsNumber()) {
            if (step->Number() <= previous)
                k.Problem("tutorial", Checker::RowLabel(tut, r), "step", "steps must grow in stored order");
            previous = step->Number();
        }
    }
    if (tut.rows.empty()) k.Problem("tutorial", "", "", "has no step");
}

// ---- texts --------------------------------------------------------------------------------

// UI keys the game's code shows by name, with the number of parameters each is formatted with.
const std::vector<std::pair<std::string, int>> kUiKeys = {
    {"ban khong du coin", 0},
    {"ban khong du ruby", 0},
    {"ban khong du nang luong", 0},
    {"ban khong du ve quay", 0},
    {"ban khong du diem ky nang", 0},
    {"ban khong du diem thuoc tinh", 0},
    {"ban khong du bot cuong hoa", 0},
    {"ban khong du bot luyen kim", 0},
    {"ban khong du x", 1},
    {"da co loi xay ra", 0},
    {"da co loi xay ra, thu lai sau", 0},
    {"thanh toan thanh cong", 0},
    {"sap co...", 0},
    {"da dat gioi han mua cua cap hien tai", 0},
    {"ban da het luot xem quang cao de quay hom nay", 0},
    {"ban chua online du thoi gian", 0},
    {"ban can doi them thoi gian", 0},
    {"quang cao khong co san, thu lai sau", 0},
    {"ban can xem het video de nhan thuong", 0},
    {"ban co muon mua khong", 0},
    {"ban co muon mua vat pham nay khong", 0},
    {"ban co muon ban trang bi nay voi gia x vang", 1},
    {"ban co muon phan tach trang bi nay de nhan x va y", 2},
    {"ban co muon ban tat ca trang bi da chon khong", 0},
    {"ban co muon tay diem ky nang x de nhan lai y diem ky nang", 2},
    {"hoi mua them item bi dong chu dong", 0},
    {"khong co trang bi nao de ban", 0},
    {"ban chua chon trang bi nao", 0},
    {"ban chua chon trang bi de cuong hoa", 0},
    {"ban chua chon trang bi can luyen kim", 0},
    {"ban chua chon trang bi nguyen lieu de luyen kim", 0},
    {"trang bi nay da dat cap cuong hoa toi da", 0},
    {"trang bi nay da dat cap luyen kim toi da", 0},
    {"level bi khoa", 0},
    {"ban can dat x sao de mo khoa do kho nay", 1},
    {"skill chua mo khoa", 0},
    {"ban nhan duoc x diem ngay", 1},
    {"tieu diet boss", 0},
    {"tieu diet x quai: y/z", 3},
    {"level x", 1},
    {"rank x", 1},
    {"cap", 0},
    {"yeu cau cap do x", 1},
    {"x diem ky nang", 1},
    {"thu thap", 0},
    {"da thu thap", 0},
    {"xem quang cao", 0},
    {"mien phi", 0},
    {"diem danh", 0},
    {"da diem danh", 0},
    {"dang lay du lieu", 0},
    {"loi gioi thieu", 0},
    {"Notify", 0},  // the small notice's default title
};

// The numbered placeholders of a text ("{0}", "{1:00}"), escaped braces left out.
std::set<int> Placeholders(const std::string& text) {
    std::set<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end > i + 1 && end < text.size() && (text[end] == '}' || text[end] == ':' || text[end] == ','))
            out.insert(std::stoi(text.substr(i + 1, end - i - 1)));
    }
    return out;
}

// The parameter tokens of a skill description ("{cooldown}").
std::set<std::string> Tokens(const std::string& text) {
    std::set<std::string> out;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        bool token = !name.empty() && name[0] >= 'a' && name[0] <= 'z' &&
                     name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos;
        if (token) out.insert(name);
    }
    return out;
}

}  // namespace

std::vector<std::string> CheckGameData(const Query& gameData) {
    Checker k(gameData);
    Context x;
    CheckStorage(k);
    CheckMaterials(k, x);
    CheckCharacters(k, x);
    CheckSkills(k);
    CheckAdventure(k, x);
    CheckProbability(k, x);
    CheckEquipment(k, x);
    CheckShop(k, x);
    CheckVip(k, x);
    CheckMissions(k, x);
    CheckGifts(k, x);
    CheckOthers(k, x);
    return k.problems;
}

std::vector<std::string> CheckLanguage(const Query& gameData, const Query& language) {
    Checker data(gameData);
    Checker texts(language);
    const std::vector<std::string> groups = {"ui", "name", "description", "conversation", "language"};
    std::vector<std::string> codes;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> sheet;  // table -> key -> texts
    for (const auto& table : groups) {
        const Table& t = texts.Load(table);
        if (t.columns.empty()) continue;
        std::vector<std::string> columns(t.columns.begin() + 1, t.columns.end());
        if (t.columns[0] != "key") texts.Problem(table, "", t.columns[0], "the first column must be 'key'");
        if (codes.empty()) codes = columns;
        if (columns != codes) texts.Problem(table, "", "", "every table carries the same language columns");
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const std::string key = t.rows[r][0].text;
            if (t.rows[r][0].kind != Kind::Text || key.empty())
                texts.Problem(table, Checker::RowLabel(t, r), "key", "expected a non-empty TEXT key");
            if (sheet[table].count(key))
                texts.Problem(table, Checker::RowLabel(t, r), "key", "the key appears twice");
            std::vector<std::string> row;
            for (size_t c = 1; c < t.columns.size(); ++c) {
                const Cell& cell = t.rows[r][c];
                if (cell.kind != Kind::Text || cell.text.empty())
                    texts.Problem(table, Checker::RowLabel(t, r), t.columns[c],
                                  "has no text in this language");
                row.push_back(cell.text);
            }
            for (size_t c = 1; c < row.size(); ++c)
                if (Placeholders(row[c]) != Placeholders(row[0]))
                    texts.Problem(table, Checker::RowLabel(t, r), t.columns[c + 1],
                                  "the placeholders differ from those of '" + t.columns[1] + "'");
            sheet[table][key] = row;
        }
    }
    if (!Contains(codes, "en")) texts.Problem("ui", "", "", "the default language 'en' is missing");
    for (const auto& code : codes)
        if (!sheet["language"].count(code))
            texts.Problem("language", "", "key", "the language '" + code + "' has no name for its button");

    // Every key the game data names, in the group its readers look it up in.
    auto need = [&](const std::string& group, const std::string& table, const std::string& column) {
        const Table& t = data.Load(table);
        int c = t.Column(column);
        if (c < 0) return;
        for (size_t r = 0; r < t.rows.size(); ++r) {
            const Cell& cell = t.rows[r][c];
            if (cell.kind != Kind::Text) continue;  // NULL: no text is looked up
            if (!sheet[group].count(cell.text))
                texts.Problem(
                    table, Checker::RowLabel(t, r), column,
                    "the key '" + cell.text + "' has no text in the language table '" + group + "'");
        }
    };
    need("name", "character_skill", "key_name");
    need("description", "character_skill", "key_mo_ta");
    need("name", "adventure_chapter", "key_name");
    need("name", "vip", "key_name");
    need("description", "vip", "key_noi_dung");
    need("name", "shop", "key_name");
    need("description", "shop", "key_description");
    need("name", "achievement", "key_name");
    need("description", "achievement", "key_mo_ta");
    need("description", "daily_mission", "key_mo_ta");
    need("name", "trang_bi", "id");
    need("name", "trang_bi", "loai_hinh_trang_bi");
    need("name", "nguyen_lieu", "id");
    need("description", "nguyen_lieu", "id");
    need("name", "nguyen_lieu", "loai_nguyen_lieu");
    need("description", "scene_transition_hint", "key_description");
    for (const auto& id : kStatIds)
        if (!sheet["name"].count(id)) texts.Problem("name", "", "key", "the stat '" + id + "' has no name");
    for (const auto& id : kQualities)
        if (!sheet["name"].count(id))
            texts.Problem("name", "", "key", "the quality '" + id + "' has no name");
    for (const auto& [key, count] : kUiKeys) {
        if (!sheet["ui"].count(key)) {
            texts.Problem("ui", "", "key", "the game shows the key '" + key + "', which has no text");
            continue;
        }
        std::set<int> expected;
        for (int i = 0; i < count; ++i) expected.insert(i);
        if (Placeholders(sheet["ui"][key][0]) != expected)
            texts.Problem("ui", key, codes.empty() ? "" : codes[0],
                          "is formatted with " + std::to_string(count) + " parameters: use {0} to {" +
                              std::to_string(count - 1) + "} exactly");
    }

    // A skill's description names its parameters as {name}; each must be a parameter of the skill.
    const Table& skills = data.Load("character_skill");
    const Table& levels = data.Load("character_skill_level");
    int sid = skills.Column("id"), sdesc = skills.Column("key_mo_ta");
    int lid = levels.Column("skill_id"), ldata = levels.Column("data_json");
    if (sid >= 0 && sdesc >= 0 && lid >= 0 && ldata >= 0)
        for (size_t r = 0; r < skills.rows.size(); ++r) {
            std::set<std::string> params;
            for (const auto& row : levels.rows)
                if (row[lid].text == skills.rows[r][sid].text) try {
                        Json j = Json::parse(row[ldata].text);
                        for (auto it = j.begin(); it != j.end(); ++it) params.insert(it.key());
                    } catch (...) {
                    }
            auto it = sheet["description"].find(skills.rows[r][sdesc].text);
            if (it == sheet["description"].end()) continue;
            for (size_t c = 0; c < it->second.size(); ++c)
                for (const auto& token : Tokens(it->second[c]))
                    if (!params.count(token))
                        texts.Problem("description", it->first, codes.size() > c ? codes[c] : "",
                                      "{" + token + "} is not a parameter of " + skills.rows[r][sid].text);
        }

    std::vector<std::string> all = data.problems;
    all.insert(all.end(), texts.problems.begin(), texts.problems.end());
    return all;
}

}  // namespace thornvale::test::content
