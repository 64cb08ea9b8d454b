// Checks of the mission group: achievements and daily missions.
#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {
namespace {

// Holds the action ids a mission or achievement may name and checks the tables built on them.
// CheckMissions goes through the daily missions first, adding up their points and looking for
// dm_6, then the milestone gifts of the day and the week. Afterwards it collects the achievement
// ids and sorts the landmark rows into one ladder per achievement, which is walked in index order.
// ActionList serves both the daily_mission and the achievement table.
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

// Reports each entry that is not a string from kActionIds, comparing the whole text, so 'giet'
// alone does not stand for 'giet/boss'. The string test comes first because get<std::string>()
// cannot convert another type. An empty array passes.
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

}  // namespace

void CheckMissions(Checker& k, const Context& x) {
    // Sum of the points over the rows that ForJson hands over, filled in the callback and compared
    // after it.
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
                    // Type and size are tested before j[0] is read, because ActionList reports a
                    // value that is no array but does not stop the row.
                    if (!(j.is_array() && j.size() == 1 && j[0] == "online"))
                        k.Problem("daily_mission", row, "actionID_json",
                                  "dm_6 counts minutes online: [\"online\"]");
                }
            });
    if (!online) k.Problem("daily_mission", "", "id", "has no 'dm_6'");
    // 30 is the highest daily milestone in the list below, so the two numbers belong together:
    // missions of 10, 10 and 5 points give 25 and leave the last gift out of reach.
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
    // Achievement id to milestone index to (request, diamond). The inner map sorts by index, so
    // the rows may be stored in any order, and of two rows with the same index the later one
    // stays.
    std::map<std::string, std::map<int, std::pair<int64_t, int64_t>>> ladders;
    for (size_t r = 0; r < marks.rows.size(); ++r) {
        const Cell* id = k.Get(marks, r, "achievement_id");
        const Cell* index = k.Get(marks, r, "index");
        const Cell* request = k.Get(marks, r, "request");
        const Cell* diamond = k.Get(marks, r, "diamond");
        if (!id || !index || !request || !diamond) continue;
        // An unknown id still gets a ladder, but the loop below goes through achievements and does
        // not visit it.
        if (!achievements.count(id->text))
            k.Problem("achievement_landmark", Checker::RowLabel(marks, r), "achievement_id",
                      "no such achievement");
        ladders[id->text][static_cast<int>(index->integer)] = {request->integer, diamond->integer};
        if (diamond->integer <= 0)
            k.Problem("achievement_landmark", Checker::RowLabel(marks, r), "diamond", "must be above 0");
    }
    for (const auto& a : achievements) {
        // operator[] makes an empty ladder for an achievement without landmark rows, which the
        // next line reports.
        const auto& ladder = ladders[a];
        if (ladder.empty()) k.Problem("achievement_landmark", a, "index", "the achievement has no milestone");
        int expected = 0;
        // Starting at 0 means the first request must be above 0 too. With requests 10, 50, 50 the
        // third milestone is reported, because 50 <= 50.
        int64_t previous = 0;
        for (const auto& [index, v] : ladder) {
            // expected counts positions, so a gap is reported for each milestone after it: indexes
            // 0, 2, 3 are compared with 0, 1, 2, and both 2 and 3 fail.
            if (index != expected++)
                k.Problem("achievement_landmark", a, "index", "milestones run 0, 1, ... without gaps");
            if (v.first <= previous)
                k.Problem("achievement_landmark", a, "request", "each milestone asks more than the last");
            previous = v.first;
        }
    }
}

}  // namespace thornvale::test::content
