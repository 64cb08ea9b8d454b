// Checks of the VIP group: levels, bonuses and daily gifts.
#include "tests/storage/content/ContentCheckSupport.h"

namespace thornvale::test::content {
namespace {

// The ids go into the comparison exactly as spelled here, and the spelling is not uniform:
// 'character' stands in one id and 'charater' in two others. Changing a spelling changes which
// rows of vip_bonus pass.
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

}  // namespace

void CheckVip(Checker& k, const Context& x) {
    const Table& vip = k.Load("vip");
    // The map sorts by level, so the points are later compared in level order whatever the order
    // of the rows. Rows with a missing or non-integer cell are left out here and their level is
    // then absent from the list given to ExpectKeys.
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
    // The count test comes first because points[0] would otherwise insert level 0 with 0 points.
    if (points.count(0) && points[0] != 0)
        k.Problem("vip", "level 0", "vip_point_required", "level 0 starts at 0 points");
    // Starting at -1 lets level 0 pass with 0 points, since 0 is greater than -1.
    int64_t previous = -1;
    for (const auto& [l, p] : points) {
        // Equal points are reported too: with 0, 100, 100 the third level fails.
        if (p <= previous)
            k.Problem("vip", "level " + std::to_string(l), "vip_point_required", "must grow with the level");
        // The value is taken over even after a problem, so each level is measured against its
        // direct neighbour. With 0, 500, 300, 400 only the 300 is reported.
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
        // Both ends are valid, so 0 and 9 pass while -1 and 10 are reported. The bounds repeat the
        // range expected of the vip table above and have to change with it.
        if (level && (level->integer < 0 || level->integer > 9))
            k.Problem("vip_bonus", Checker::RowLabel(bonus, r), "level", "VIP levels run 0 to 9");
    }
    // The daily gifts begin at level 1; level 0 is a VIP level but is not among the keys expected
    // here.
    ExpectKeys(k, "bong_loc_hang_ngay", "vip_level", Ints(k.Load("bong_loc_hang_ngay"), "vip_level"),
               Range(1, 9));
    ForJson(k, "bong_loc_hang_ngay", "gift_nguyen_lieu",
            [&](const Table&, size_t, const std::string& row, const Json& j) {
                MaterialList(k, x, "bong_loc_hang_ngay", row, "gift_nguyen_lieu", j, "so_luong");
            });
}

}  // namespace thornvale::test::content
