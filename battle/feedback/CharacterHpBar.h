#pragma once
// The hero's HP fill on the battle screen: follows every hit-point post of the hero (its total and
// its remaining hit points). A total of 0 shows an empty bar.

#include <any>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class CharacterHpBar : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::Image> m_imageFill;

    void OnCharacterHpChanged(const std::any& total, const std::any& remaining);

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Ref<EventDispatcher> m_bus;
};
