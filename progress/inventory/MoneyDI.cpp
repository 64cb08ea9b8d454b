/*
 * Applies gains and spends to the coin and ruby balances, each held in one store row. The public
 * methods pick a currency descriptor and hand it to shared helpers, so both currencies follow the
 * same checks. A successful nonzero change commits the row first, then adds the amount to the
 * user-action history and posts OnMoneyChanged. The notifying spends run the plain spend and turn
 * its result into a toast.
 */
#include "progress/inventory/MoneyDI.h"

#include <cmath>
#include <string>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/popup/extensions/ToastMultiple.h"
#include "platform/core/Log.h"
#include "progress/common/ProgressStore.h"
#include "progress/useraction/UserActionHistoryDI.h"
#include "progress/useraction/UserActionLibrary.h"

using Kovalt::Language::LanguageGroup;
using Kovalt::PopupExtensions::Toast::ToastMultiple;
using Kovalt::SaveGame::RowUR;

namespace {

// The action names are references, not copies, so the strings they are bound to must outlive the
// descriptor.
struct Currency {
    const char* id;
    const std::string& earnedAction;
    const std::string& spentAction;
    const char* notEnoughKey;
};

const Currency& CoinCurrency() {
    // Built on the first call and shared by later ones, so handing out a reference is valid.
    static const Currency coin{MoneyDI::kCoin, UserActionLibrary::thuThap_Vang,
                               UserActionLibrary::suDung_Vang, "ban khong du coin"};
    return coin;
}

const Currency& RubyCurrency() {
    static const Currency ruby{MoneyDI::kRuby, UserActionLibrary::thuThap_kimCuong,
                               UserActionLibrary::suDung_KimCuong, "ban khong du ruby"};
    return ruby;
}

float Balance(const Currency& currency) {
    auto row = ProgressStore::GetRow(MoneyDI::kPackage, currency.id);
    return row ? row->amount : 0;
}

PurchaseResult Plus(const Currency& currency, float amount) {
    if (amount == 0) return PurchaseResult::Success;
    // Written as a negated comparison so that NaN is refused too; a test for amount below 0 would
    // let it through. The second check stops infinity.
    if (!(amount > 0) || !std::isfinite(amount)) {
        platform::Log::Info(std::string("<color=red>Không thể cộng ") + currency.id + ": " +
                            std::to_string(amount) + "</color>");
        return PurchaseResult::HasError;
    }
    // The first gain creates the balance row; later ones add to it, so 200 plus 50 becomes 250.
    if (auto row = ProgressStore::GetRow(MoneyDI::kPackage, currency.id)) {
        row->amount += amount;
        row->Commit();
    } else {
        ProgressStore::InsertRow(RowUR(MoneyDI::kPackage, currency.id, amount, std::string()));
    }
    UserActionHistoryDI::PlusValue(currency.earnedAction, amount);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnMoneyChanged);
    return PurchaseResult::Success;
}

PurchaseResult Minus(const Currency& currency, float amount) {
    if (amount == 0) return PurchaseResult::Success;
    if (!(amount > 0) || !std::isfinite(amount)) return PurchaseResult::HasError;
    auto row = ProgressStore::GetRow(MoneyDI::kPackage, currency.id);
    // A missing row means NotEnough for any positive amount. Spending 100 from exactly 100 passes
    // and leaves the row in place at 0.
    if (!row || row->amount < amount) return PurchaseResult::NotEnough;
    row->amount -= amount;
    row->Commit();
    // Spending is recorded as a positive amount under its own action, separate from what was
    // earned.
    UserActionHistoryDI::PlusValue(currency.spentAction, amount);
    EventDispatcher::Instance().PostEvent(EventID::Inventory::OnMoneyChanged);
    return PurchaseResult::Success;
}

PurchaseResult MinusNotify(const Currency& currency, float amount, bool notifyWhenSuccess) {
    // The spend is finished before any toast is attempted, and its result is returned unchanged.
    // Both failures ask for a toast regardless of notifyWhenSuccess.
    PurchaseResult result = Minus(currency, amount);
    switch (result) {
        case PurchaseResult::HasError:
            ToastMultiple::TryShow_L("da co loi xay ra, thu lai sau", LanguageGroup::UI);
            break;
        case PurchaseResult::NotEnough:
            ToastMultiple::TryShow_L(currency.notEnoughKey, LanguageGroup::UI);
            break;
        case PurchaseResult::Success:
            if (notifyWhenSuccess) ToastMultiple::TryShow_L("thanh toan thanh cong", LanguageGroup::UI);
            break;
    }
    return result;
}

}  // namespace

float MoneyDI::Coin() {
    return Balance(CoinCurrency());
}

float MoneyDI::Ruby() {
    return Balance(RubyCurrency());
}

PurchaseResult MoneyDI::PlusCoin(float amount) {
    return Plus(CoinCurrency(), amount);
}

PurchaseResult MoneyDI::PlusRuby(float amount) {
    return Plus(RubyCurrency(), amount);
}

PurchaseResult MoneyDI::MinusCoin(float amount) {
    return Minus(CoinCurrency(), amount);
}

PurchaseResult MoneyDI::MinusRuby(float amount) {
    return Minus(RubyCurrency(), amount);
}

PurchaseResult MoneyDI::MinusCoin_Notify(float amount, bool notifyWhenSuccess) {
    return MinusNotify(CoinCurrency(), amount, notifyWhenSuccess);
}

PurchaseResult MoneyDI::MinusRuby_Notify(float amount, bool notifyWhenSuccess) {
    return MinusNotify(RubyCurrency(), amount, notifyWhenSuccess);
}

PurchaseResult MoneyDI::MinusMoney_Notify(float amount, MoneyType moneyType, bool notifyWhenSuccess) {
    switch (moneyType) {
        case MoneyType::Ruby:
            return MinusRuby_Notify(amount, notifyWhenSuccess);
        case MoneyType::Coin:
            return MinusCoin_Notify(amount, notifyWhenSuccess);
        // Reached by Null, Cash, Ads, Online and NguyenLieu, which have no balance here.
        default:
            platform::Log::Info("<color=red>Loại tiền này không được hỗ trợ trong này!</color>");
            return PurchaseResult::HasError;
    }
}
