#pragma once
// The answer of every spend.

enum class PurchaseResult { Success = 0, NotEnough = 1, HasError = 2 };
