#pragma once
// Runs a call whose failure must not travel further: a life-cycle call, a listener, a callback, a
// frame system. A thrown failure is logged as "<what> failed: <reason>" with the context (usually
// the name of the object concerned) and the call reports false; the caller goes on.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

template <class F>
bool RunGuarded(std::string_view what, std::string_view context, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what(), context);
    } catch (...) {
        Log::Error(std::string(what) + " failed with an unknown error", context);
    }
    return false;
}

}  // namespace platform
