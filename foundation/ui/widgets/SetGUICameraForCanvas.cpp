/*
 * Looks up the registered interface camera once, in Start, and keeps a reference to it; if none is
 * registered by then, it warns and m_camera stays empty.
 */
#include "foundation/ui/widgets/SetGUICameraForCanvas.h"

#include "foundation/ui/widgets/GUICameraSingleton.h"
#include "platform/core/Log.h"

namespace UI {

void SetGUICameraForCanvas::Start() {
    GUICameraSingleton* gui = GUICameraSingleton::Instance();
    if (!gui) {
        platform::Log::Warning("There is no interface camera for the canvas", Name());
        return;
    }
    m_camera = gui->GUICamera();
}

}  // namespace UI
