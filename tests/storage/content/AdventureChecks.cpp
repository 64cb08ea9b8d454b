// Checks of the adventure group: chapters, levels, stages, turns and enemies.
#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {

// Collects enemies, levels and stages in turn, then compares levels and stages in both directions.
// The enemy pass must come first, because the battle data looks its ids up in x.enemies.
void CheckAdventure(Checker& k, Context& x) {
    const Table& enemies = k.Load("enemy");
    for (size_t r = 0; r < enemies.rows.size(); ++r) {
        std::string row = Checker::RowLabel(enemies, r);
        const Cell* id = k.Get(enemies, r, "id");
        const Cell* type = k.Get(enemies, r, "type");
        const Cell* move = k.Get(enemies, r, "move_type");
        // Get gives null when the table lacks the column, so one missing column skips all rows
        // here and leaves x.enemies empty. Each well-formed battle group is then reported as
        // naming no enemy.
        if (!id || !type || !move) continue;
        // Stored before the type and move checks, so an enemy with a bad type is still a known id
        // and does not cause further problems in the battle data.
        x.enemies.insert(id->text);
        if (!Contains({"character", "monster", "mini boss", "boss"}, ToLowerAscii(type->text)))
            k.Problem("enemy", row, "type", "'" + type->text + "' is no fighter type");
        if (!Contains({"ground", "idle", "fly", "idle air", "fall"}, ToLowerAscii(move->text)))
            k.Problem("enemy", row, "move_type", "'" + move->text + "' is no move type");
    }
    ForJson(k, "enemy", "attributes", [&](const Table&, size_t, const std::string& row, const Json& j) {
        NumberMap(k, "enemy", row, "attributes", j, &kStatIds);
        // NumberMap has already reported a value that is no object. Without this return it would
        // be reported twice more, for 'hp' and for 'atk_speed'.
        if (!j.is_object()) return;
        for (const char* id : {"hp", "atk_speed"})
            if (!j.contains(id) || !j[id].is_number() || j[id].get<double>() <= 0)
                k.Problem("enemy", row, "attributes", std::string("'") + id + "' must be above 0");
    });

    std::vector<int> chapters = Ints(k.Load("adventure_chapter"), "chapter");
    std::set<int> chapterSet(chapters.begin(), chapters.end());
    const Table& lv = k.Load("adventure_level");
    // Chapter to its levels. The sets are sorted, so the gap check below does not depend on the
    // stored order of the rows.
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
    // Walks the chapters rather than the levels map, so that a chapter without any level row is
    // noticed as well.
    for (int c : chapterSet) {
        int expected = 0;
        // The expected number advances on a mismatch too, so levels after a gap are also reported:
        // 0, 1, 3, 4 gives problems at 3 (expected 2) and at 4 (expected 3).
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
            // Recorded before the JSON shape is examined, so a row with a bad array still counts
            // as a turn and its level is not called stageless. A row whose text does not parse
            // never gets here, so its turn is absent from the list.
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
                // The order matters: each key is tested with contains before it is read, since
                // reading a missing key of a const object is undefined. Past this test the typed
                // reads below cannot meet a wrong type. The amount must be written as an integer,
                // so 2.0 fails, while level may have a fraction.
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
                // Both ends are allowed: 0 and 1 pass, 1.01 does not.
                if (posX < 0 || posX > 1)
                    k.Problem("adventure_battle_data", row, "data_json", where + "posX runs 0 to 1");
                // The scale is optional, so its absence is no problem, but a present one must be a
                // number.
                if (g.contains("scale") && (!g["scale"].is_number() || g["scale"].get<double>() <= 0))
                    k.Problem("adventure_battle_data", row, "data_json",
                              where + "scale must be a number above 0");
            }
        });
    for (const auto& [level, stageMap] : stages) {
        std::string where =
            "chapter " + std::to_string(level.first) + " level " + std::to_string(level.second);
        // Indexing may add an empty set for an unknown chapter. That is harmless, because the last
        // loop finds no level in it.
        if (!levels[level.first].count(level.second))
            k.Problem("adventure_battle_data", where, "level", "the level has no adventure_level row");
        int expected = 0;
        // Stages come sorted from the map, so only their numbers count, while turns keep the order
        // of the rows. Turns stored as 0, 2, 1 are reported at positions 1 and 2.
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
    // The reverse direction: levels that have a row but no battle data.
    for (const auto& [c, set] : levels)
        for (int l : set)
            if (!stages.count({c, l}))
                k.Problem("adventure_battle_data",
                          "chapter " + std::to_string(c) + " level " + std::to_string(l), "",
                          "the level has no stage");
}

}  // namespace thornvale::test::content
