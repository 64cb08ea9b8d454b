// Checks of the material group: materials and their uses.
#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {
namespace {

// Gathers the ids of the material rows in x.materials, then checks three things: that each listed
// id has a row, that use_way agrees with the ids that open from the inventory, and that the usable
// materials carry the numbers they need. EntryMap in the probability checks looks its keys up in
// x.materials, so CheckMaterials has to run before CheckProbability. Problems go to the Checker
// and the check carries on, so one run can show several.
const std::vector<std::string> kSpecialMaterials = {"coin",         "ruby",       "energy",
                                                    "diem ky nang", "diem tu do", "diem danh vong"};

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

}  // namespace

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
        // These four ids repeat the end of kNamedMaterials, so a new chest must be entered in both
        // places.
        bool opens =
            Contains({"ruong trang bi 1", "ruong trang bi 2", "ruong trang bi 3", "goi ho tro"}, id->text);
        // Case is ignored, so 'Inventory' counts as well, while a NULL use_way counts as not
        // inventory.
        bool inventory = way->kind == Kind::Text && ToLowerAscii(way->text) == "inventory";
        // Reported in both directions: a chest without 'inventory', and another material with it.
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
                // operator[] adds an empty list for an id without required keys. The loop over
                // params at the end does not report such ids, because each was put in usable just
                // before.
                for (const auto& p : params[id->text])
                    if (!j.contains(p))
                        k.Problem("nguyen_lieu_can_use", row, "data_json", "lacks '" + p + "'");
                for (const char* range : {"damage_percent", "slow_percent"}) {
                    std::string lo = std::string(range) + "_min", hi = std::string(range) + "_max";
                    // A row may have neither key, so the range is compared only when both bounds
                    // are present and are numbers. Equal bounds pass; a damage_percent_min of 30
                    // with a damage_percent_max of 20 is reported.
                    if (j.contains(lo) && j.contains(hi) && j[lo].is_number() && j[hi].is_number() &&
                        j[lo].get<double>() > j[hi].get<double>())
                        k.Problem("nguyen_lieu_can_use", row, "data_json", hi + " is below " + lo);
                }
            });
    for (const auto& [id, list] : params)
        if (!usable.count(id)) k.Problem("nguyen_lieu_can_use", "", "id", "has no row for '" + id + "'");
}

}  // namespace thornvale::test::content
