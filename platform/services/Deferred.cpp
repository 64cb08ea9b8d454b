#include "platform/services/Deferred.h"

#include <exception>
#include <string>

#include "platform/core/Guarded.h"
#include "platform/core/World.h"
#include "platform/services/Async.h"

namespace platform {

void RunLater(World& world, double seconds, std::function<void()> callback, const char* what) {
    // A millisecond at least: the next frame, not the current call.
    double ms = seconds > 0.001 ? seconds * 1000.0 : 1.0;
    world.Service<AsyncService>().Delay(ms).Then(
        [callback = std::move(callback), what] { RunGuarded(what, {}, callback); });
}

}  // namespace platform
