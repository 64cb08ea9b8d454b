// Coin and ruby: earning, the spend's check order, the toasts of the notifying spends, price texts.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "foundation/events/EventID.h"
#include "progress/common/ProgressStore.h"
#include "progress/inventory/MoneyDI.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "tests/progress/ProgressTest.h"

using thornvale::test::ProgressTest;

namespace {

// Verifies coin and ruby balances, which are rows in one Money package that no character owns, so
// no character is started here. Balances are placed straight into the store, then spent or earned
// through MoneyDI. Each test compares the returned result with the balance, the action counter and
// the number of money events, as these have to move together or not at all. Toasts are recognised
// by the log line written when no toast display is registered, so tests that expect a toast clear
// the log first.
class Money : public ProgressTest {
protected:
    void SetUp() override { Follow(EventID::Inventory::OnMoneyChanged, "Money"); }
    static void SetBalance(const char* id, std::optional<float> balance) {
        // No balance means no row, which is a different case from a row holding 0. Inserting
        // directly also leaves the counters and events untouched.
        if (!balance) return;
        ProgressStore::InsertRow(Kovalt::SaveGame::RowUR("Money", id, *balance, std::string()));
    }
    bool ToastShown(const std::string& key) {
        // Relies on no toast display being registered in these tests; with one, the message would
        // be shown instead of logged.
        return logs_.Contains("No ToastMultiple is registered; the message is dropped: " + key);
    }
};

// One spend with its starting balance and outcome. The ruby flag selects the currency, and with it
// the row and the counter to check.
struct SpendCase {
    const char* name;
    bool ruby;
    float amount;
    std::optional<float> balance;  // none: no row
    PurchaseResult result;
    float balanceAfter;
};

class MoneySpends : public Money, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(MoneySpends, AreCheckedInTheirOrder) {
    const SpendCase& c = GetParam();
    const char* id = c.ruby ? "ruby" : "coin";
    const char* counter = c.ruby ? "su dung/kim cuong" : "su dung/vang";
    SetBalance(id, c.balance);
    PurchaseResult result = c.ruby ? MoneyDI::MinusRuby(c.amount) : MoneyDI::MinusCoin(c.amount);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(c.ruby ? MoneyDI::Ruby() : MoneyDI::Coin(), c.balanceAfter);
    // A spend must not create a missing row, nor remove one that reaches 0, so the row exists
    // afterwards exactly if it did before.
    EXPECT_EQ(ProgressStore::GetRow("Money", id).has_value(), c.balance.has_value());
    // A spend of 0 succeeds without being counted or announced, so success alone isn't enough to
    // expect an event.
    const bool spent = result == PurchaseResult::Success && c.amount > 0;
    EXPECT_EQ(events_.size(), spent ? 1u : 0u);
    EXPECT_EQ(UserActionHistoryDI::GetValue(counter), spent ? c.amount : 0);
}

// The order of the checks shows in the results. A negative amount is an error even without a row,
// where a missing row alone would give NotEnough, and 0 passes without needing a row. The limit is
// inclusive: 50 from 50 succeeds and leaves 0, while 50 from 49 is refused and leaves 49.
INSTANTIATE_TEST_SUITE_P(
    , MoneySpends,
    ::testing::Values(SpendCase{"ZeroWithoutARow", false, 0, std::nullopt, PurchaseResult::Success, 0},
                      SpendCase{"NegativeBeforeTheRowIsLookedAt", false, -5, std::nullopt,
                                PurchaseResult::HasError, 0},
                      SpendCase{"NegativeWithABalance", true, -5, 10.0f, PurchaseResult::HasError, 10},
                      SpendCase{"NoRow", false, 5, std::nullopt, PurchaseResult::NotEnough, 0},
                      SpendCase{"TooLittle", true, 50, 49.0f, PurchaseResult::NotEnough, 49},
                      SpendCase{"ExactBalance", true, 50, 50.0f, PurchaseResult::Success, 0},
                      SpendCase{"Plenty", false, 1500, 2000.0f, PurchaseResult::Success, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Money, EarningCreatesTheRowCountsAndAnnounces) {
    // Earning 0 succeeds but leaves no trace: the row is created only by the first real amount.
    EXPECT_EQ(MoneyDI::PlusCoin(0), PurchaseResult::Success);
    EXPECT_FALSE(ProgressStore::GetRow("Money", "coin"));
    EXPECT_TRUE(events_.empty());

    EXPECT_EQ(MoneyDI::PlusCoin(150), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::PlusCoin(50), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::PlusRuby(7), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::Coin(), 200);
    EXPECT_EQ(MoneyDI::Ruby(), 7);
    // The two coin grants share a row, 150 + 50 = 200, so there are two rows for three grants. The
    // counters hold the same totals, and each grant posts an event.
    EXPECT_EQ(ProgressStore::GetRows("Money").size(), 2u);
    EXPECT_EQ(UserActionHistoryDI::GetValue("thu thap/vang"), 200);
    EXPECT_EQ(UserActionHistoryDI::GetValue("thu thap/kim cuong"), 7);
    EXPECT_EQ(events_.size(), 3u);

    // A negative grant would be a spend through the back door.
    EXPECT_EQ(MoneyDI::PlusCoin(-500), PurchaseResult::HasError);
    // Infinity is positive and would pass a plain check for negative amounts, but once added no
    // spend could ever bring the balance down again.
    EXPECT_EQ(MoneyDI::PlusRuby(std::numeric_limits<float>::infinity()), PurchaseResult::HasError);
    EXPECT_EQ(MoneyDI::Coin(), 200);
    EXPECT_EQ(MoneyDI::Ruby(), 7);
    EXPECT_EQ(events_.size(), 3u);
    RestartGame();
    EXPECT_EQ(MoneyDI::Coin(), 200);
}

TEST_F(Money, NotifyingSpendsToastTheirOutcome) {
    SetBalance("ruby", 50.0f);
    // Passing false keeps only the success quiet. The spend itself is counted and announced like
    // one without a toast.
    EXPECT_EQ(MoneyDI::MinusRuby_Notify(50, false), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::Ruby(), 0);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_EQ(UserActionHistoryDI::GetValue("su dung/kim cuong"), 50);
    EXPECT_FALSE(logs_.ContainsSubstring("the message is dropped"));

    // Runs on the emptied ruby balance and with no coin row, so spending 1 of either is not
    // enough. Both failures toast although notify is false; a success toasts when it is true, even
    // for an amount of 0.
    struct {
        PurchaseResult (*spend)(float, bool);
        float amount;
        bool notify;
        PurchaseResult result;
        const char* toast;
    } cases[] = {
        {MoneyDI::MinusRuby_Notify, 1, false, PurchaseResult::NotEnough, "ban khong du ruby"},
        {MoneyDI::MinusCoin_Notify, 1, false, PurchaseResult::NotEnough, "ban khong du coin"},
        {MoneyDI::MinusCoin_Notify, -1, false, PurchaseResult::HasError, "da co loi xay ra, thu lai sau"},
        {MoneyDI::MinusCoin_Notify, 0, true, PurchaseResult::Success, "thanh toan thanh cong"},
    };
    for (const auto& c : cases) {
        logs_.Clear();
        EXPECT_EQ(c.spend(c.amount, c.notify), c.result) << c.toast;
        EXPECT_TRUE(ToastShown(c.toast)) << c.toast;
    }
}

TEST_F(Money, SpendingByTypeTakesOnlyCoinAndRuby) {
    SetBalance("coin", 100.0f);
    SetBalance("ruby", 100.0f);
    EXPECT_EQ(MoneyDI::MinusMoney_Notify(30, MoneyType::Coin, false), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::MinusMoney_Notify(20, MoneyType::Ruby, false), PurchaseResult::Success);
    EXPECT_EQ(MoneyDI::Coin(), 70);
    EXPECT_EQ(MoneyDI::Ruby(), 80);
    logs_.Clear();
    // The balances would cover 20, so the refusal is about the type alone. It is logged and shows
    // no toast, even with notify set to true.
    EXPECT_EQ(MoneyDI::MinusMoney_Notify(20, MoneyType::Cash, true), PurchaseResult::HasError);
    EXPECT_TRUE(logs_.Contains("<color=red>Loại tiền này không được hỗ trợ trong này!</color>"));
    EXPECT_FALSE(logs_.ContainsSubstring("the message is dropped"));
}

TEST(MoneyTypes, ReadFromTheDataAndWrittenWithTheirIcon) {
    // Upper and lower case don't matter, as Ruby and CASH show, and the material type is written
    // with a space. A word that isn't known, such as gold, gives Null and not an error.
    struct {
        const char* text;
        MoneyType type;
    } cases[] = {{"coin", MoneyType::Coin},     {"Ruby", MoneyType::Ruby},
                 {"CASH", MoneyType::Cash},     {"ads", MoneyType::Ads},
                 {"online", MoneyType::Online}, {"Nguyen Lieu", MoneyType::NguyenLieu},
                 {"gold", MoneyType::Null},     {"", MoneyType::Null}};
    for (const auto& c : cases) EXPECT_EQ(MoneyTypeExtension::FromString(c.text), c.type) << c.text;

    EXPECT_EQ(MoneyTypeExtension::GetTextIcon(MoneyType::Coin), "<sprite=\"coin\" index=0>");
    EXPECT_EQ(MoneyTypeExtension::GetTextIcon(MoneyType::Ruby), "<sprite=\"ruby\" index=0>");
    EXPECT_EQ(MoneyTypeExtension::GetTextIcon(MoneyType::Cash), "$");
    // A type without an icon falls back to this text, which starts with a space.
    EXPECT_EQ(MoneyTypeExtension::GetTextIcon(MoneyType::Online), " Null");
    // The icon follows the number without a space. A whole amount has no decimals or thousands
    // separator, while 0.99 keeps both of its decimals.
    EXPECT_EQ(MoneyTypeExtension::GenerateWithIcon(1500, MoneyType::Coin), "1500<sprite=\"coin\" index=0>");
    EXPECT_EQ(MoneyTypeExtension::GenerateWithIcon(0.99f, MoneyType::Cash), "0.99$");
}

}  // namespace
