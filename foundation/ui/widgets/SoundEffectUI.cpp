/*
 * Routes each pointer event to its own ModuleData, whose Play asks the world for its SoundManager
 * only when the switch is on.
 */
#include "foundation/ui/widgets/SoundEffectUI.h"

#include "platform/audio/SoundManager.h"
#include "platform/core/World.h"

namespace UI {

void SoundEffectUI::ModuleData::Play(platform::World& world) const {
    if (m_turnOn) world.Service<platform::SoundManager>().Play(m_soundData);
}

void SoundEffectUI::OnPointerDown(platform::PointerEventData&) {
    m_onPointerDown.Play(GetWorld());
}

void SoundEffectUI::OnPointerClick(platform::PointerEventData&) {
    m_onClick.Play(GetWorld());
}

}  // namespace UI
