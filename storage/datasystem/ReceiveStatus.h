#pragma once
// The state of every gift, milestone and reward.

namespace DataSystem {

enum class ReceiveStatus { CanReceive = 0, CannotReceive = 1, Received = 2 };

}  // namespace DataSystem
