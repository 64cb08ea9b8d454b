/*
 * Listens to the hero's hit-point posts from Awake to OnDestroy and turns each readable one into a
 * fill amount, for instance 30 of 120 into 0.25.
 */
#include "battle/feedback/CharacterHpBar.h"

#include "battle/feedback/CharacterHpPost.h"
#include "foundation/events/EventID.h"

void CharacterHpBar::Awake() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::Battle::OnCharacterHpChanged, this, &CharacterHpBar::OnCharacterHpChanged);
    // Remembered so that OnDestroy unsubscribes from the same dispatcher, or skips that when it is
    // gone.
    m_bus = &bus;
}

void CharacterHpBar::OnDestroy() {
    if (EventDispatcher* bus = m_bus.Get())
        bus->RemoveListener(EventID::Battle::OnCharacterHpChanged, this,
                            &CharacterHpBar::OnCharacterHpChanged);
    m_bus = {};
}

void CharacterHpBar::OnCharacterHpChanged(const std::any& total, const std::any& remaining) {
    auto hp = CharacterHpPost::Read(total, remaining);
    platform::Image* fill = m_imageFill.Get();
    // An unreadable post leaves the last fill showing.
    if (!hp || !fill) return;
    fill->SetFillAmount(CharacterHpPost::Ratio(hp->total, hp->remaining));
}
