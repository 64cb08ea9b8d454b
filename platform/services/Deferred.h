#pragma once
// Runs a callback on the main thread in a later frame (never inside the call that asks for it),
// after at least `seconds` of real time. A failure it throws is logged and goes no further.

#include <functional>

namespace platform {

class World;

void RunLater(World& world, double seconds, std::function<void()> callback, const char* what);

}  // namespace platform
