// Checks of the character group: characters, levels, attribute points, fighting power and skills.
#include "tests/storage/content/ContentCheckSupport.h"

#include <algorithm>

namespace thornvale::test::content {
namespace {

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

}  // namespace

// Checks default stats, the experience curve, point conversion and combat power. It fills
// x.classes from the character table first, because the conversion check below and the equipment
// checks go through those classes.
void CheckCharacters(Checker& k, Context& x) {
    ForJson(k, "character", "default_attribute",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                NumberMap(k, "character", row, "default_attribute", j, &kStatIds);
                // NumberMap refuses keys outside kStatIds and this loop finds the absent ones, so
                // together they demand exactly that set of keys. The object test keeps a wrong
                // shape from being reported once per stat.
                for (const auto& id : kStatIds)
                    if (j.is_object() && !j.contains(id))
                        k.Problem("character", row, "default_attribute", "lacks the stat '" + id + "'");
                const Cell* kind = k.Get(t, r, "loai_suc_manh");
                if (kind && kind->kind == Kind::Text && ToLowerAscii(kind->text) != "physic" &&
                    ToLowerAscii(kind->text) != "magic")
                    k.Problem("character", row, "loai_suc_manh",
                              "'" + kind->text + "' is neither physic nor magic");
                // Only rows whose default_attribute parses get here, so a character with broken
                // JSON adds no class.
                if (const Cell* c = k.Get(t, r, "ma_he"); c && c->kind == Kind::Text)
                    x.classes.insert(c->text);
            });
    // ForJson calls nothing for an empty table, so emptiness needs its own question. Load keeps
    // each table after the first read, so asking again costs no query and repeats no read error.
    if (k.Load("character").rows.empty()) k.Problem("character", "", "", "has no character");
    if (!Contains(Texts(k.Load("character"), "id"), "vuro"))
        k.Problem("character", "", "id", "has no 'vuro'");

    const Table& levels = k.Load("character_level");
    std::vector<int> lv = Ints(levels, "level");
    // Both ends count, so levels 1 to 101 must each have a row. A level above 101 is not reported
    // by this call.
    ExpectKeys(k, "character_level", "level", lv, Range(1, 101));
    int le = levels.Column("exp_required");
    int lo = levels.Column("level");
    if (le >= 0 && lo >= 0) {
        // Keyed by level, so the growth check runs in level order whatever the row order. If a
        // level is stored twice, the later row's value stays, and ExpectKeys has already reported
        // the duplicate.
        std::map<int, int64_t> exp;
        for (const auto& row : levels.rows)
            if (row[lo].kind == Kind::Integer && row[le].kind == Kind::Integer)
                exp[row[lo].integer] = row[le].integer;
        if (!exp.empty() && exp.begin()->second != 0)
            k.Problem("character_level", "level " + std::to_string(exp.begin()->first), "exp_required",
                      "the lowest level must need 0 experience, so that every experience finds a level");
        // Starts below 0 so that the first level's 0 experience counts as growth.
        int64_t previous = -1;
        for (const auto& [level, e] : exp) {
            // Equal values fail as well: 0, 100, 100 is reported at the third level. The
            // comparison moves on from the failing value, so 0, 500, 300, 400 is reported only at
            // 300.
            if (e <= previous)
                k.Problem("character_level", "level " + std::to_string(level), "exp_required",
                          "must grow with the level");
            previous = e;
        }
    }

    const Table& conv = k.Load("quy_doi_diem_thuoc_tinh");
    // Class to the point kinds seen for it. It has to be complete before the loop over the classes
    // can tell which kinds are absent.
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
    // Starts from the characters' classes, so a class without any conversion row gives four
    // problems, one for each kind.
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
        // Lower-cased before it becomes part of the key, so 'Number' and 'number' for one stat
        // count as duplicates.
        std::string unit = ToLowerAscii(type->text);
        if (unit != "number" && unit != "multi")
            k.Problem("luc_chien", row, "type", "'" + type->text + "' is no unit");
        if (!Contains(kStatIds, id->text))
            k.Problem("luc_chien", row, "id", "'" + id->text + "' is not a stat id");
        // Testing for exactly 2 reports a repeated pair once, however many more rows follow.
        // Unknown stats and units are counted too, but they cannot satisfy the search for missing
        // pairs below.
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

// Reads the skills first, then holds them against kSkills, and finally checks the level rows. The
// useWay map built in the first pass decides which skill ids the later passes know.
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
        // Keyed by skill id alone, so if an id is stored twice the last row decides its use way.
        useWay[id->text] = way->text;
        if (!Contains({"basic attack", "unlock", "proactive", "passive"}, way->text))
            k.Problem("character_skill", row, "use_way", "'" + way->text + "' is no use way");
        // Compared with its letter case. 'Basic Attack' would be reported as no use way and would
        // also leave its owner without a basic attack.
        if (way->text == "basic attack") ++basics[owner->text];
        // Being a set, it counts skills that share a rank once, and the limit of ten below applies
        // to distinct ranks.
        ranks[owner->text].insert(static_cast<int>(rank->integer));
        if (!Contains(Texts(k.Load("character"), "id"), owner->text))
            k.Problem("character_skill", row, "character_id", "'" + owner->text + "' is no character");
    }
    for (const auto& [owner, set] : ranks) {
        // Ranks start at 1, unlike chapter levels and stages, which start at 0.
        int expected = 1;
        for (int rank : set)
            if (rank != expected++)
                k.Problem("character_skill", "", "rank",
                          "the ranks of '" + owner + "' must run 1, 2, ... without gaps");
        if (set.size() > 10)
            k.Problem("character_skill", "", "rank", "more than ten ranks for '" + owner + "'");
    }
    // Walks the character table rather than the counts, so a character without any skill is found
    // with a count of 0.
    for (const auto& ch : Texts(k.Load("character"), "id"))
        if (basics[ch] != 1)
            k.Problem("character_skill", "", "use_way", "'" + ch + "' needs exactly one basic attack");
    for (const auto& [id, spec] : kSkills) {
        // The count test comes first so that indexing never adds a missing skill to useWay. An
        // added entry would be visited again by the level loop below and reported there as a skill
        // without levels.
        if (!useWay.count(id))
            k.Problem("character_skill", "", "id", "has no '" + id + "'");
        else if (useWay[id] != spec.first)
            k.Problem("character_skill", id, "use_way", "the battle uses '" + id + "' as " + spec.first);
    }

    std::map<std::string, std::vector<std::pair<int, Json>>> levels;
    ForJson(k, "character_skill_level", "data_json",
            [&](const Table& t, size_t r, const std::string& row, const Json& j) {
                // No list of allowed keys is passed, because skill parameters such as 'cooldown'
                // are not stat ids.
                NumberMap(k, "character_skill_level", row, "data_json", j, nullptr);
                const Cell* id = k.Get(t, r, "skill_id");
                const Cell* level = k.Get(t, r, "level");
                if (!id || !level) return;
                if (!useWay.count(id->text))
                    k.Problem("character_skill_level", row, "skill_id", "'" + id->text + "' is no skill");
                // Rows of an unknown skill are stored too but have no later effect, since the loop
                // below visits only the ids in useWay.
                levels[id->text].emplace_back(static_cast<int>(level->integer), j);
                auto spec = kSkills.find(id->text);
                // Only skills listed in kSkills have required parameters. Additional parameters
                // are accepted here.
                if (spec != kSkills.end())
                    for (const auto& p : spec->second.second)
                        if (!j.contains(p))
                            k.Problem("character_skill_level", row, "data_json",
                                      "lacks the parameter '" + p + "'");
                if (const Cell* cost = k.Get(t, r, "diem_ky_nang_can"); cost && cost->integer < 0)
                    k.Problem("character_skill_level", row, "diem_ky_nang_can", "must not be negative");
            });
    for (const auto& [id, way] : useWay) {
        // Indexing gives an empty list to a skill without level rows, which lets the loop body
        // report it at its end.
        auto& rows = levels[id];
        // Rows may be stored in any order, so they are sorted before position is compared with
        // level. Only the level number is compared, never the JSON.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < rows.size(); ++i) {
            // Position 0 must hold level 1. A repeated level shifts everything after it: 1, 2, 2,
            // 3 is reported at position 2 (expected 3) and at position 3 (expected 4).
            if (rows[i].first != static_cast<int>(i) + 1)
                k.Problem("character_skill_level", id, "level", "the levels must run 1, 2, ... without gaps");
            std::vector<std::string> keys, first;
            for (auto it = rows[i].second.begin(); it != rows[i].second.end(); ++it) keys.push_back(it.key());
            for (auto it = rows[0].second.begin(); it != rows[0].second.end(); ++it)
                first.push_back(it.key());
            // The first level is the model for the others. Json keeps keys in written order, so
            // the order counts too: cooldown, damage differs from damage, cooldown.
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

}  // namespace thornvale::test::content
