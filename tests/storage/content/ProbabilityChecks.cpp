// Checks of the probability tables: weights summing to exactly 100 in 32-bit floats.
#include "tests/storage/content/ContentCheckSupport.h"

#include <sstream>

namespace thornvale::test::content {
namespace {

// Checks the weight tables of bang_ti_le and the shop packs that refer to them. CheckProbability
// first stores each table by its id, then fetches the required ones through need, which reports a
// missing row. WeightMap handles plain key-to-weight objects and EntryMap those with an amount;
// both return the sum of the usable weights, and Expect100 demands exactly 100 of it, except for
// the level drops. EntryMap reads x.materials, so the materials have to be collected beforehand,
// and star keys are added to x.starsAsked.
const std::vector<std::string> kFallGroups = {"1,6,11", "2,7,12", "3,8,13", "4,9,14", "5,10,15"};

// Checks a weight map and returns its 32-bit sum; `keys` (when given) names the allowed keys.
std::optional<float> WeightMap(Checker& k, const std::string& row, const Json& j,
                               const std::vector<std::string>* keys, bool integerKeys, std::set<int>* stars) {
    if (!j.is_object()) {
        k.Problem("bang_ti_le", row, "data_json", "expected a JSON object of weights");
        return std::nullopt;
    }
    std::vector<float> weights;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // A bad weight is reported and left out of the sum, so the sum may be reported as well;
        // the key is still checked below.
        if (!it.value().is_number() || it.value().get<double>() < 0)
            k.Problem("bang_ti_le", row, "data_json",
                      "the weight of '" + it.key() + "' is not a number of 0 or more");
        else
            weights.push_back(it.value().get<float>());
        // With integerKeys set the keys must be plain digits, so '-1' and '1.5' are refused, and
        // keys is not consulted.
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

// An empty sum means the data was no object, which has been reported already. The comparison has
// no tolerance: the next 32-bit float above 100, about 100.0000076, already fails.
void Expect100(Checker& k, const std::string& row, std::optional<float> sum) {
    if (sum && *sum != 100.0f) {
        std::ostringstream s;
        // Nine significant digits tell any two 32-bit floats apart; with the default of six,
        // 100.0000076 would be printed as 100.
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
        // The values are read only once contains has confirmed their keys. A faulty entry is
        // skipped as a whole, so its weight is missing from the sum.
        if (!e.is_object() || !e.contains(weightKey) || !e[weightKey].is_number() || !e.contains(amountKey) ||
            !e[amountKey].is_number()) {
            k.Problem(
                "bang_ti_le", row, "data_json",
                "'" + it.key() + "' needs {\"" + weightKey + "\": number, \"" + amountKey + "\": number}");
            continue;
        }
        weights.push_back(e[weightKey].get<float>());
        // Item types count only for callers that pass itemTypesToo: the level drops do, the
        // nguyen_lieu table of a shop pack does not.
        bool known = x.materials.count(it.key()) || (itemTypesToo && Contains(kItemTypes, it.key()));
        if (!known)
            k.Problem("bang_ti_le", row, "data_json",
                      "'" + it.key() + "' is neither a material nor an item type");
        if (e[amountKey].get<double>() <= 0)
            k.Problem("bang_ti_le", row, "data_json", "'" + it.key() + "' drops nothing");
    }
    return Sum32(weights);
}

}  // namespace

void CheckProbability(Checker& k, Context& x) {
    std::map<std::string, Json> tables;
    std::map<std::string, std::string> rowOf;
    ForJson(k, "bang_ti_le", "data_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                const Cell* id = k.Get(t, r, "id");
                if (!id || id->kind != Kind::Text) return;
                // When an id occurs twice, the later row replaces the earlier one, here and in
                // rowOf.
                tables[id->text] = j;
                rowOf[id->text] = row;
            });
    auto row = [&](const std::string& id) { return rowOf.count(id) ? rowOf[id] : id; };
    // Callers must test the result, as a missing table gives nullptr after the problem is
    // reported. The pointer leads into tables, which gains no entries after the loop above, so it
    // stays valid for the whole check.
    auto need = [&](const std::string& id) -> const Json* {
        if (!tables.count(id)) {
            k.Problem("bang_ti_le", "", "id", "has no row '" + id + "'");
            return nullptr;
        }
        return &tables[id];
    };
    // Testing j first keeps a null pointer from being read; need has reported the row by then.
    // Unlike is_number below, is_number_integer refuses 1.0.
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
            // A stricter key list than in EntryMap, which accepts every material: 'coin' passes
            // there if it has a row but is reported here.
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
    // Ends the function, so a check that does not concern the shop must stand above this line.
    if (ip < 0 || pp < 0) return;
    for (size_t r = 0; r < shop.rows.size(); ++r) {
        // rfind with position 0 matches only at the start of the text, so 'trang bi/a' is taken
        // and 'ruong trang bi/a' is not.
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
        // Each part names a table by its id, so a table shared by several packs is checked once
        // per pack.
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
                // Here the entry keys are written with spaces, 'ti le' and 'so luong', where the
                // level drops use underscores.
                sum = EntryMap(k, x, row(id), *j, "ti le", "so luong", false);
            }
            // Unlike the level drops, where a remainder is allowed, each of the five tables must
            // fill 100 exactly, nguyen_lieu included.
            Expect100(k, row(id), sum);
        }
    }
}

}  // namespace thornvale::test::content
