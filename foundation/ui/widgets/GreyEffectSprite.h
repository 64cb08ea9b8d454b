#pragma once
// Greys out world sprites (a locked item on the map) by their grey amount.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace UI {

class GreyEffectSprite : public platform::Component {
public:
    // Editor values. The grey and normal values are the sprites' grey amounts.
    float m_valueNormal = 0;
    float m_valueGrey = 1;
    bool m_isGrey = false;
    bool m_updateOnStart = false;
    std::vector<platform::Ref<platform::SpriteRenderer>> m_listSprite;

    void SetGrey(bool value);
    bool IsGrey() const { return m_isGrey; }
    void SetIsGrey(bool value) {
        m_isGrey = value;
        SetGrey(value);
    }

    void Start() override;
};

}  // namespace UI
