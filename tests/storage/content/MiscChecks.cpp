// Checks of the remaining tables: key values, scene-transition hints and the tutorial.
#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {

// Checks three unrelated tables in turn: the support pack in key_value must hold a material list,
// each adventure chapter needs a hint tagged with its number besides the general group 'all', and
// the tutorial needs unique ids and growing step numbers.
void CheckOthers(Checker& k, const Context& x) {
    bool pack = false;
    const Table& kv = k.Load("key_value");
    for (size_t r = 0; r < kv.rows.size(); ++r) {
        const Cell* id = k.Get(kv, r, "id");
        if (!id || id->text != "goi ho tro") continue;
        // Set before the JSON is parsed, so a row with broken data is not reported as missing too.
        pack = true;
        if (auto j = k.ParseJson("key_value", Checker::RowLabel(kv, r), "data", *k.Get(kv, r, "data")))
            MaterialList(k, x, "key_value", Checker::RowLabel(kv, r), "data", *j, "amount");
    }
    if (!pack) k.Problem("key_value", "", "id", "has no row 'goi ho tro'");

    const Table& hints = k.Load("scene_transition_hint");
    std::set<std::string> tags;
    bool all = false;
    int gc = hints.Column("group"), tc = hints.Column("tag");
    // Without both columns tags stays empty, so the missing group 'all' and every chapter are
    // reported below.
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
            // Moves on even after a step out of order, so the sequence 1, 3, 2, 2.5 reports only
            // the 2.
            previous = step->Number();
        }
    }
    if (tut.rows.empty()) k.Problem("tutorial", "", "", "has no step");
}

}  // namespace thornvale::test::content
