// Checks of the equipment group: equipment, upgrades, alchemy and dismantling.
#include "tests/storage/content/ContentCheckSupport.h"

#include <algorithm>

namespace thornvale::test::content {

// Checks each item by itself, then whether the items together answer the draws, and last the
// upgrade, dismantling and bonus line tables. It reads x.classes and x.starsAsked, so both must be
// filled before the call; if either is empty, no draw is checked.
void CheckEquipment(Checker& k, Context& x) {
    const Table& items = k.Load("trang_bi");
    // The four values a draw searches by, copied from the rows so that the search below needs no
    // cell access.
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
        // Walks the quality columns in the order of kQualities, and equal values are allowed. With
        // 10, 12, 11, 15 only the 11 is reported, because 15 is then compared with 11. A cell that
        // is not Real is passed over and the last Real value stays the measure.
        double previous = 0;
        for (const auto& q : kQualities) {
            const Cell* v = k.Get(items, r, q);
            if (v && v->kind == Kind::Real) {
                if (v->real < previous)
                    k.Problem("trang_bi", row, q, "a better quality must not be worth less");
                previous = v->real;
            }
        }
        // Items with a problem are kept as well. One with an unknown type or class simply matches
        // no search below.
        keys.push_back(
            {type->text, cls->text, static_cast<int>(stars->integer), static_cast<int>(level->integer)});
    }
    // A draw asks for the first item of a type, class and stars whose level lies in the band of the
    // character's level: [1, 50), [50, 100), [100, ...).
    const int bands[][2] = {{1, 50}, {50, 100}, {100, 2147483647}};
    // Tries each combination of class, type, star count and level band. One class and two star
    // counts make 1 * 4 * 2 * 3 = 24 searches, and each one without an item gives its own problem.
    for (const auto& cls : x.classes)
        for (const auto& type : kItemTypes)
            for (int stars : x.starsAsked)
                for (const auto& band : bands) {
                    // The lower end of a band belongs to it and the upper end does not, so an item
                    // of level 50 serves the second band and not the first.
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

    // The upgrade steps include 0, the item that was not upgraded, so 21 rows are needed. The star
    // tables below likewise need 0 to 10, which is 11 rows.
    ExpectKeys(k, "cuong_hoa_vu_khi", "cuong_hoa", Ints(k.Load("cuong_hoa_vu_khi"), "cuong_hoa"),
               Range(0, 20));
    ExpectKeys(k, "cuong_hoa_trang_bi_phong_ngu", "cuong_hoa",
               Ints(k.Load("cuong_hoa_trang_bi_phong_ngu"), "cuong_hoa"), Range(0, 20));
    ExpectKeys(k, "luyen_kim", "star", Ints(k.Load("luyen_kim"), "star"), Range(0, 10));
    ExpectKeys(k, "destroy_cuong_hoa", "cuong_hoa", Ints(k.Load("destroy_cuong_hoa"), "cuong_hoa"),
               Range(0, 20));
    ExpectKeys(k, "destroy_sao", "sao", Ints(k.Load("destroy_sao"), "sao"), Range(0, 10));
    // The names must match exactly, including letter case, and additional rows are not reported.
    for (const auto& q : kQualities)
        if (!Contains(Texts(k.Load("destroy_pham_chat"), "pham_chat"), q))
            k.Problem("destroy_pham_chat", "", "pham_chat", "has no row for '" + q + "'");
    const Table& lk = k.Load("luyen_kim");
    for (size_t r = 0; r < lk.rows.size(); ++r) {
        const Cell* kind = k.Get(lk, r, "loai_tien");
        if (kind && kind->kind == Kind::Text && !Contains(kMoneyTypes, ToLowerAscii(kind->text)))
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
        // Only the stat and the unit are required. Without a min or max column the row is still
        // checked, and just the comparison of the two is left out.
        if (!id || !unit) continue;
        if (!Contains(kStatIds, id->text))
            k.Problem("dong_phu", row, "thuoc_tinh_id", "'" + id->text + "' is not a stat id");
        std::string u = ToLowerAscii(unit->text);
        if (u != "number" && u != "multi")
            k.Problem("dong_phu", row, "unit", "'" + unit->text + "' is no unit");
        // The unit is already in lower case here, so two rows that differ only in its letter case
        // count as the same line.
        if (!seen.insert({id->text, u}).second)
            k.Problem("dong_phu", row, "unit", "a second row of this stat and unit");
        // Equal limits pass, which makes a line with one fixed value.
        if (lo && hi && lo->IsNumber() && hi->IsNumber() && lo->Number() > hi->Number())
            k.Problem("dong_phu", row, "max", "is below min");
    }
    // Lookups ask for the unit as 'number' and as 'Number': both must find the same rows.
    for (const char* unit : {"number", "multi"}) {
        std::string member = unit;
        // Raises the first letter by its distance from 'a': 'n' is 13 places on and becomes 'N',
        // so 'number' turns into 'Number'. This holds only for a lower-case ASCII letter, as both
        // units have.
        member[0] = static_cast<char>(member[0] - 'a' + 'A');
        // Asked through SQL because the database itself decides how the column compares text,
        // which the loaded cells cannot show. With a case-sensitive column and rows stored as
        // 'number', the first query counts them and the second counts 0.
        Table lower = k.Run("SELECT count(*) FROM dong_phu WHERE unit = '" + std::string(unit) + "'");
        Table upper = k.Run("SELECT count(*) FROM dong_phu WHERE unit = '" + member + "'");
        // Run returns a table without rows when a query fails and has then noted the failure, so
        // the counts may be read only after this test.
        if (!lower.rows.empty() && !upper.rows.empty() &&
            lower.rows[0][0].integer != upper.rows[0][0].integer)
            k.Problem("dong_phu", "", "unit",
                      "must compare without regard to letter case ('" + std::string(unit) + "' and '" +
                          member + "' find different rows)");
    }
}

}  // namespace thornvale::test::content
