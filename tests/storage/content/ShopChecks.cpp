// Checks of the shop group.
#include "tests/storage/content/ContentCheckSupport.h"

#include <cmath>

namespace thornvale::test::content {
namespace {

// CheckShop compares the package text as stored, while it lower-cases the price kinds first, so
// letter case counts here. The list works both ways: a row whose package is not in it is reported,
// and so is a name in it that no row uses. A new entry therefore needs at least one shop row.
const std::vector<std::string> kShopPackages = {"tieu dung/coin",   "tieu dung/ruby", "tieu dung/hoat luc",
                                                "tieu dung/ho tro", "dac biet/combo", "trang bi/tan thu",
                                                "trang bi/cao cap"};

}  // namespace

// The row loop also gathers the tabs and price kinds it meets. The two loops after it need those
// sets complete, since they report what no row used.
void CheckShop(Checker& k, const Context& x) {
    const Table& shop = k.Load("shop");
    std::set<std::string> packages, kinds;
    for (size_t r = 0; r < shop.rows.size(); ++r) {
        std::string row = Checker::RowLabel(shop, r);
        // A missing cell and a cell of another storage class both come back as an empty string, so
        // the checks below can compare without a null test.
        auto text = [&](const char* c) {
            const Cell* cell = k.Get(shop, r, c);
            return cell && cell->kind == Kind::Text ? cell->text : std::string();
        };
        // A missing or non-numeric cell counts as 0, which passes the test for negative prices but
        // is reported for amount.
        auto number = [&](const char* c) {
            const Cell* cell = k.Get(shop, r, c);
            return cell && cell->IsNumber() ? cell->Number() : 0.0;
        };
        std::string package = text("package"), money = ToLowerAscii(text("loai_tien")),
                    over = ToLowerAscii(text("loai_tien_override"));
        packages.insert(package);
        if (!Contains(kShopPackages, package))
            k.Problem("shop", row, "package", "'" + package + "' is no shop tab");
        if (!Contains(kMoneyTypes, money))
            k.Problem("shop", row, "loai_tien", "'" + money + "' is no price kind");
        kinds.insert(money);
        // An empty override is allowed. A filled one counts as a kind in use, so a kind that
        // appears only as an override satisfies the last check on kinds.
        if (!over.empty()) {
            if (!Contains(kMoneyTypes, over))
                k.Problem("shop", row, "loai_tien_override", "'" + over + "' is no price kind");
            kinds.insert(over);
        }
        // Either column can ask for materials: a row with 'cash' and the override 'nguyen lieu'
        // still has to name a known material.
        if ((money == "nguyen lieu" || over == "nguyen lieu") && !x.materials.count(text("additional_data")))
            k.Problem("shop", row, "additional_data", "a price in materials names the material that pays");
        if (money == "cash" && text("iap_product_id").empty())
            k.Problem("shop", row, "iap_product_id", "a cash price needs the store's product id");
        // A price of 2.5 differs from its floor 2 and is reported; 0, also the reading of a
        // missing price, fails the lower bound.
        if (money == "ads" || money == "online")
            if (number("price") < 1 || std::floor(number("price")) != number("price"))
                k.Problem("shop", row, "price", "videos and minutes are counted in whole numbers from 1");
        if (number("price") < 0 || number("price_sale") < 0 || number("price_override") < 0)
            k.Problem("shop", row, "price", "prices must not be negative");
        if (number("amount") <= 0) k.Problem("shop", row, "amount", "the item must grant something");
        std::string items = text("items_data");
        if (package == "tieu dung/ho tro" && !x.materials.count(items))
            k.Problem("shop", row, "items_data", "a support item names the material it grants");
        // Text that is not empty proves that the cell exists, which the dereference below relies
        // on.
        if (package == "tieu dung/ruby" && !items.empty()) {
            if (auto j = k.ParseJson("shop", row, "items_data", *k.Get(shop, r, "items_data")))
                OneMaterial(k, x, "shop", row, "items_data", *j);
        }
        if (package == "dac biet/combo") {
            if (auto j = k.ParseJson("shop", row, "items_data", *k.Get(shop, r, "items_data")))
                MaterialList(k, x, "shop", row, "items_data", *j, "so_luong");
        }
    }
    for (const auto& p : kShopPackages)
        if (!packages.count(p)) k.Problem("shop", "", "package", "the tab '" + p + "' has no item");
    for (const auto& m : kMoneyTypes)
        if (!kinds.count(m)) k.Problem("shop", "", "loai_tien", "no item is priced in '" + m + "'");
    const Table& single = k.Load("shop_single");
    std::vector<std::string> ids = Texts(single, "id");
    for (const char* id : {"tay diem ky nang", "diem thuoc tinh"})
        if (!Contains(ids, id)) k.Problem("shop_single", "", "id", std::string("has no row '") + id + "'");
    for (size_t r = 0; r < single.rows.size(); ++r) {
        const Cell* kind = k.Get(single, r, "loai_tien");
        // The comparison ignores letter case, but the message shows the kind as it is stored.
        if (kind && !Contains(kMoneyTypes, ToLowerAscii(kind->text)))
            k.Problem("shop_single", Checker::RowLabel(single, r), "loai_tien",
                      "'" + kind->text + "' is no price kind");
    }
}

}  // namespace thornvale::test::content
