#pragma once
// Greys out a group of images and labels (a locked claim button): the images blend towards their
// greyscale look by their grey amount, the labels take a grey colour and get their own colours back
// when the group turns normal again, and an attached button stops taking clicks while grey.

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace UI {

class GreyEffect : public platform::Component {
public:
    // Editor values. The grey and normal values are the images' grey amounts.
    float m_valueNormal = 0;
    float m_valueGrey = 1;
    bool m_isGrey = false;
    bool m_updateOnStart = false;
    platform::Ref<platform::Button> m_button;
    bool m_deactiveButtonWhenGrey = true;
    std::vector<platform::Ref<platform::Image>> m_listImage;
    std::vector<platform::Ref<platform::Label>> m_listText;
    platform::Color m_colorTextGrey{0.55f, 0.55f, 0.55f, 1};

    // Applies the grey or normal look without storing it.
    void SetGrey(bool value);
    bool IsGrey() const { return m_isGrey; }
    // Stores the flag and applies it.
    void SetIsGrey(bool value) {
        m_isGrey = value;
        SetGrey(value);
    }
    platform::Button* ButtonAttached() const { return m_button.Get(); }

    void Start() override;

private:
    // The labels' own colours, remembered on first use.
    std::map<uint64_t, platform::Color> m_dictColorTextNormal;
    bool m_remembered = false;
};

}  // namespace UI
