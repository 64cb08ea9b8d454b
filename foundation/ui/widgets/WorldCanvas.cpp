/*
 * Registers the canvas holder on waking and finds its Canvas on first request, reusing that
 * reference afterwards.
 */
#include "foundation/ui/widgets/WorldCanvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/SingleInstance.h"

using Single = platform::SingleInstance<WorldCanvas>;

WorldCanvas* WorldCanvas::Instance() {
    return Single::Get();
}

// A second world canvas goes quietly; the first stays in its scene.
void WorldCanvas::Awake() {
    Single::Claim(*this, {}, false);
}

platform::Canvas* WorldCanvas::worldCanvs() {
    // The flag, not the reference, marks the search as done, so a missing Canvas is not searched
    // for again and both accessors keep returning null.
    if (!m_looked) {
        m_looked = true;
        m_canvas = GetGameObject().GetComponent<platform::Canvas>();
    }
    return m_canvas.Get();
}

platform::Transform* WorldCanvas::CanvasTransform() {
    platform::Canvas* canvas = worldCanvs();
    return canvas ? &canvas->GetTransform() : nullptr;
}
