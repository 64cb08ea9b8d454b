// Checks of the gift group: daily, online, first-top-up and beginner gifts and the lucky wheel.
#include "tests/storage/content/ContentCheckSupport.h"

#include <algorithm>
#include <sstream>

namespace thornvale::test::content {

// Checks the gift tables against the fixed days, slots and ranges listed here and against the
// known materials, and records what is wrong in the shared Checker instead of returning it. The
// daily, online and beginner tables come first, then the first-top-up rows, then the wheel. A
// first-top-up weapon gets the longest check, because its JSON is a whole saved item that must
// agree with the trang_bi catalogue, the quality ranks and the dong_phu table. The ids met during
// that walk are collected, so the test for missing rows has to come after it.
void CheckGifts(Checker& k, const Context& x) {
    std::vector<int> check = Ints(k.Load("diem_danh_hang_ngay"), "moc_qua");
    ExpectKeys(k, "diem_danh_hang_ngay", "moc_qua", check, {3, 7, 14, 21, 28});
    for (int m : check)
        if (m < 1 || m > 28)
            k.Problem("diem_danh_hang_ngay", std::to_string(m), "moc_qua", "a cycle counts 1 to 28");
    ExpectKeys(k, "danh_vong_mien_phi", "moc_qua", Ints(k.Load("danh_vong_mien_phi"), "moc_qua"),
               Range(1, 7));
    ExpectKeys(k, "ho_tro_tan_thu", "day", Ints(k.Load("ho_tro_tan_thu"), "day"), Range(1, 7));
    // These tables share the column gift_nguyen_lieu and the amount name so_luong, so one walk
    // serves them all. The first-top-up list further down calls its amount "amount" instead.
    for (const char* table : {"diem_danh_hang_ngay", "danh_vong_mien_phi", "qua_online"})
        ForJson(k, table, "gift_nguyen_lieu",
                [&](const Table&, size_t, const std::string& row, const Json& j) {
                    MaterialList(k, x, table, row, "gift_nguyen_lieu", j, "so_luong");
                });
    const Table& help = k.Load("ho_tro_tan_thu");
    for (size_t r = 0; r < help.rows.size(); ++r) {
        // Either pointer can be null, and the checks below then pass over that cell instead of
        // reading through it.
        const Cell* id = k.Get(help, r, "nguyen_lieu_id");
        const Cell* amount = k.Get(help, r, "nguyen_lieu_amount");
        if (id && !x.materials.count(id->text))
            k.Problem("ho_tro_tan_thu", Checker::RowLabel(help, r), "nguyen_lieu_id",
                      "'" + id->text + "' is no material");
        if (amount && amount->integer <= 0)
            k.Problem("ho_tro_tan_thu", Checker::RowLabel(help, r), "nguyen_lieu_amount", "must be above 0");
    }
    // Zero is refused along with negative values, so a gift needs at least one minute.
    for (int m : Ints(k.Load("qua_online"), "minutes"))
        if (m <= 0) k.Problem("qua_online", std::to_string(m), "minutes", "must be above 0");

    // Filled by the walk below and read after it to find rows that are missing.
    std::set<std::string> firstTopUp;
    ForJson(
        k, "lan_dau_nap_the", "data_json",
        [&](const Table& t, size_t r, const std::string& row, const Json& j) {
            const Cell* id = k.Get(t, r, "id");
            // Without an id there is no telling which kind of gift the row holds, so its JSON is
            // not looked at.
            if (!id) return;
            // Noted before the JSON is checked, so a row with bad content is not also reported as
            // missing.
            firstTopUp.insert(id->text);
            if (id->text == "nguyen lieu")
                MaterialList(k, x, "lan_dau_nap_the", row, "data_json", j, "amount");
            if (id->text != "vu khi") return;
            // One equipment item as a saved record.
            const Table& items = k.Load("trang_bi");
            int typeIndex = -1;
            std::string itemType;
            // The id is the way into the catalogue, so the checks of this row end without it. Its
            // kind is tested before it is read, because the later steps take it as a string.
            if (!j.is_object() || !j.contains("id") || !j["id"].is_string()) {
                k.Problem("lan_dau_nap_the", row, "data_json", "expected a saved equipment item with its id");
                return;
            }
            // Reads the catalogue by position, column 0 as the id and column 1 as the type.
            // itemType stays empty when no row has the id.
            for (size_t i = 0; i < items.rows.size(); ++i)
                if (items.rows[i][0].text == j["id"].get<std::string>()) itemType = items.rows[i][1].text;
            // The saved itemType is the position of the type in kItemTypes. For an unknown type,
            // find returns the end, and the index becomes one past the last valid one.
            typeIndex = static_cast<int>(std::find(kItemTypes.begin(), kItemTypes.end(), itemType) -
                                         kItemTypes.begin());
            if (itemType.empty())
                k.Problem("lan_dau_nap_the", row, "data_json", "the item is not in trang_bi");
            if (!j.contains("itemType") || !j["itemType"].is_number_integer() ||
                j["itemType"].get<int>() != typeIndex)
                k.Problem("lan_dau_nap_the", row, "data_json",
                          "itemType must be the catalogue's type (" + itemType + ")");
            // The row is left here on a bad quality, since the number of secondary lines below
            // depends on it.
            if (!j.contains("phamChatID") || !j["phamChatID"].is_string() ||
                !Contains(kQualities, j["phamChatID"].get<std::string>())) {
                k.Problem("lan_dau_nap_the", row, "data_json", "phamChatID must be a quality id");
                return;
            }
            // The rank is the position in kQualities, counted from 0. The check above has made
            // sure that the id is in the list, so this is a valid index.
            int quality = static_cast<int>(
                std::find(kQualities.begin(), kQualities.end(), j["phamChatID"].get<std::string>()) -
                kQualities.begin());
            // The number must be stored as an integer: 5 passes, while 5.0 is a JSON float and is
            // refused.
            if (!j.contains("sao") || !j["sao"].is_number_integer() || j["sao"].get<int>() < 1 ||
                j["sao"].get<int>() > 10)
                k.Problem("lan_dau_nap_the", row, "data_json", "sao runs 1 to 10");
            if (!j.contains("cuongHoa") || !j["cuongHoa"].is_number_integer() ||
                j["cuongHoa"].get<int>() < 0 || j["cuongHoa"].get<int>() > 20)
                k.Problem("lan_dau_nap_the", row, "data_json", "cuongHoa runs 0 to 20");
            static const std::map<std::string, std::vector<std::string>> mainStat = {
                {"vu_khi", {"p_dmg", "m_dmg"}}, {"ao", {"p_def"}}, {"quan", {"m_def"}}, {"mu", {"hp"}}};
            // A missing entry becomes a null Json, which the is_object test below reports.
            const Json main = j.value("dongChinhCore", Json());
            // The order of the tests matters: count must come before at, which throws for a type
            // that is not in the map. A missing unit reads as -1 and so is not taken for 0, the
            // unit of a plain number.
            if (!main.is_object() || !mainStat.count(itemType) ||
                !Contains(mainStat.at(itemType), main.value("id", std::string())) ||
                main.value("unit", -1) != 0)
                k.Problem("lan_dau_nap_the", row, "data_json",
                          "dongChinhCore must be the type's main stat as a number");
            // A quality of rank 2 needs exactly 2 lines, and the first quality, rank 0, needs an
            // empty array. The lines themselves are examined only when their number is right.
            const Json lines = j.value("listDongPhuCore", Json());
            if (!lines.is_array() || static_cast<int>(lines.size()) != quality)
                k.Problem("lan_dau_nap_the", row, "data_json", "a quality of rank n has n secondary lines");
            else
                for (const Json& line : lines) {
                    // The defaults lie outside what is allowed, so a line without a value or an id
                    // fails the test below.
                    double v = line.value("value", -1.0);
                    std::string id = line.value("id", std::string());
                    int unit = line.value("unit", -1);
                    if (!Contains(kStatIds, id) || v < 0 || v > 1)
                        k.Problem("lan_dau_nap_the", row, "data_json",
                                  "a secondary line is a stat id with a roll in [0, 1]");
                    // Its value is read from the secondary-line table by id and unit.
                    const char* unitName = unit == 0 ? "number" : unit == 1 ? "multi" : nullptr;
                    // The id is pasted into the SQL text below, so only a known stat id may get
                    // that far.
                    if (!unitName || !Contains(kStatIds, id)) continue;
                    Table found = k.Run("SELECT count(*) FROM dong_phu WHERE thuoc_tinh_id = '" + id +
                                        "' AND unit = '" + unitName + "'");
                    // count(*) gives a row even when nothing matches, so a missing line shows as
                    // the number 0 in that row.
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
    // Counts the rows apart from their indexes, because 12 slots of 30 degrees make exactly one
    // full turn of 360.
    if (wheel.rows.size() != 12)
        k.Problem("lucky_wheel", "", "index", "the wheel turns 30 degrees a slot: 12 slots");
    // Only REAL cells are added. A weight of 20 stored as INTEGER is left out, the sum falls to
    // 80, and the check below reports it.
    std::vector<float> weights;
    int wc = wheel.Column("ti_le");
    if (wc >= 0)
        for (const auto& row : wheel.rows)
            if (row[wc].kind == Kind::Real) weights.push_back(static_cast<float>(row[wc].real));
    // The comparison is exact on purpose: weights that make 100 on paper can miss it in 32-bit
    // floats, and that counts as a problem here.
    if (Sum32(weights) != 100.0f) {
        std::ostringstream s;
        // Nine significant digits tell any two 32-bit floats apart. With the default of six,
        // 99.9999924 would print as 100.
        s.precision(9);
        s << "the slot weights sum to " << Sum32(weights) << " in 32-bit floats, not exactly 100";
        k.Problem("lucky_wheel", "", "ti_le", s.str());
    }
    ForJson(k, "lucky_wheel", "data_json", [&](const Table&, size_t, const std::string& row, const Json& j) {
        OneMaterial(k, x, "lucky_wheel", row, "data_json", j);
    });
}

}  // namespace thornvale::test::content
