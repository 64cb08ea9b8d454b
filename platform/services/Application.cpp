/*
 * Returns the version text that the build supplies through a macro.
 */
#include "platform/services/Application.h"

namespace platform {

const char* Application::Version() {
    return THORNVALE_VERSION;
}

}  // namespace platform
