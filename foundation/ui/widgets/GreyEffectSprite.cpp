/*
 * Writes the grey or normal amount to each listed sprite whose reference still resolves; Start
 * applies grey only when m_updateOnStart is set.
 */
#include "foundation/ui/widgets/GreyEffectSprite.h"

namespace UI {

void GreyEffectSprite::SetGrey(bool value) {
    for (auto& sprite : m_listSprite)
        if (platform::SpriteRenderer* s = sprite.Get()) s->greyAmount = value ? m_valueGrey : m_valueNormal;
}

void GreyEffectSprite::Start() {
    if (m_updateOnStart) SetGrey(true);
}

}  // namespace UI
