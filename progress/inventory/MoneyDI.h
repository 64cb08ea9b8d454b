#pragma once
// The two currencies, coin and ruby: rows "coin" and "ruby" of the package "Money" (a missing row is a
// balance of 0). The only place where they are earned or spent; every change is counted and announced
// with `OnMoneyChanged`.

#include "progress/inventory/MoneyType.h"
#include "progress/inventory/PurchaseResult.h"

class MoneyDI {
public:
    MoneyDI() = delete;

    static constexpr const char* kPackage = "Money";
    static constexpr const char* kCoin = "coin";
    static constexpr const char* kRuby = "ruby";

    static float Coin();
    static float Ruby();

    // Earns: 0 changes nothing; a negative (or not finite) amount is refused with HasError.
    static PurchaseResult PlusCoin(float amount);
    static PurchaseResult PlusRuby(float amount);
    // Spends, checked in this order: 0 is Success without change; below 0 HasError; no balance row or
    // a balance below the amount NotEnough; otherwise the amount is taken (an exact balance goes to 0).
    static PurchaseResult MinusCoin(float amount);
    static PurchaseResult MinusRuby(float amount);
    // The spend, then a toast of the outcome ("thanh toan thanh cong" only when asked).
    static PurchaseResult MinusCoin_Notify(float amount, bool notifyWhenSuccess);
    static PurchaseResult MinusRuby_Notify(float amount, bool notifyWhenSuccess);
    // Coin or ruby by type; any other type is logged and answers HasError without a toast.
    static PurchaseResult MinusMoney_Notify(float amount, MoneyType moneyType, bool notifyWhenSuccess);
};
