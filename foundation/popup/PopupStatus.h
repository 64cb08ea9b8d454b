#pragma once
// Where a popup is in its open/close cycle; never stored, each popup derives it on request.

#include <cstdint>

namespace Kovalt::PopupSystem {

enum class PopupStatus : int32_t { Opening = 0, Opened = 1, Closing = 2, Closed = 3 };

}  // namespace Kovalt::PopupSystem
