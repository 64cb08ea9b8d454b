/*
 * Swaps the listed images to their pressed colour on pointer down and back to the colour recorded
 * at wake on pointer up, skipping images that are gone.
 */
#include "foundation/ui/widgets/ButtonHandleEffect.h"

namespace UI {

void ButtonHandleEffect::Awake() {
    // Overwrites any normal colour set beforehand.
    for (auto& entry : m_listImage)
        if (platform::Image* image = entry.image.Get()) entry.normal = image->color;
}

void ButtonHandleEffect::OnPointerDown(platform::PointerEventData&) {
    for (auto& entry : m_listImage)
        if (platform::Image* image = entry.image.Get()) image->color = entry.pressed;
}

void ButtonHandleEffect::OnPointerUp(platform::PointerEventData&) {
    for (auto& entry : m_listImage)
        if (platform::Image* image = entry.image.Get()) image->color = entry.normal;
}

}  // namespace UI
