#pragma once
// What the checks of the table groups share: the checker that loads tables and collects the
// problems, what one group learns for the next (the context), the ids several groups use, and
// helpers over cells and JSON shapes.

#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/AsciiCase.h"
#include "tests/storage/content/SqlReader.h"

namespace thornvale::test::content {

using Json = nlohmann::ordered_json;
using Kind = Cell::Kind;
using platform::ToLowerAscii;

inline const std::vector<std::string> kStatIds = {"m_dmg",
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
inline const std::vector<std::string> kQualities = {"pho_thong", "thanh_dong", "bach_ngan", "su_thi",
                                                    "huyen_thoai"};
inline const std::vector<std::string> kItemTypes = {"vu_khi", "ao", "quan", "mu"};
inline const std::vector<std::string> kMoneyTypes = {"coin", "ruby", "cash", "ads", "online", "nguyen lieu"};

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

struct Context {
    std::set<std::string> materials;
    std::set<std::string> enemies;
    std::set<std::string> classes;
    std::set<int> starsAsked;  // every star count a draw can ask the catalogue for
};

bool Contains(const std::vector<std::string>& list, const std::string& value);
// The 32-bit running sum the draws compute.
float Sum32(const std::vector<float>& weights);
bool IsWhole(const Json& v);
// A JSON object of numbers; `allowed` (when given) names its keys.
void NumberMap(Checker& k, const std::string& table, const std::string& row, const std::string& column,
               const Json& j, const std::vector<std::string>* allowed);
// An array of {"id": material, <amountKey>: whole number}.
void MaterialList(Checker& k, const Context& x, const std::string& table, const std::string& row,
                  const std::string& column, const Json& j, const std::string& amountKey);
void OneMaterial(Checker& k, const Context& x, const std::string& table, const std::string& row,
                 const std::string& column, const Json& j);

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

std::vector<int> Ints(const Table& t, const std::string& column);
std::vector<std::string> Texts(const Table& t, const std::string& column);
void ExpectKeys(Checker& k, const std::string& table, const std::string& column, const std::vector<int>& have,
                const std::vector<int>& want);
std::vector<int> Range(int from, int to);

// The checks of the table groups, each in the source file of its group; CheckGameData runs them
// in this order (materials and characters first: later groups look their ids up in the context).
void CheckStorage(Checker& k);
void CheckMaterials(Checker& k, Context& x);
void CheckCharacters(Checker& k, Context& x);
void CheckSkills(Checker& k);
void CheckAdventure(Checker& k, Context& x);
void CheckProbability(Checker& k, Context& x);
void CheckEquipment(Checker& k, Context& x);
void CheckShop(Checker& k, const Context& x);
void CheckVip(Checker& k, const Context& x);
void CheckMissions(Checker& k, const Context& x);
void CheckGifts(Checker& k, const Context& x);
void CheckOthers(Checker& k, const Context& x);

}  // namespace thornvale::test::content
