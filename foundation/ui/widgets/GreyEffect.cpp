/*
 * Switches the whole group by writing image amounts, label colours and the button's interactable
 * flag in SetGrey; Start calls it only when m_updateOnStart is set.
 */
#include "foundation/ui/widgets/GreyEffect.h"

namespace UI {

void GreyEffect::SetGrey(bool value) {
    // Colours are captured once, before the first write, so greying twice can't store the grey as
    // a label's own colour. A label added to the list later has no entry, and the normal branch
    // leaves its colour as it is.
    if (!m_remembered) {
        m_remembered = true;
        for (auto& label : m_listText)
            if (platform::Label* l = label.Get()) m_dictColorTextNormal[l->InstanceId()] = l->color;
    }
    if (platform::Button* button = m_button.Get())
        button->SetInteractable(m_deactiveButtonWhenGrey ? !value : true);
    for (auto& image : m_listImage)
        if (platform::Image* i = image.Get()) i->greyAmount = value ? m_valueGrey : m_valueNormal;
    for (auto& label : m_listText) {
        platform::Label* l = label.Get();
        if (!l) continue;
        if (value) {
            l->color = m_colorTextGrey;
        } else if (auto it = m_dictColorTextNormal.find(l->InstanceId()); it != m_dictColorTextNormal.end()) {
            l->color = it->second;
        }
    }
}

void GreyEffect::Start() {
    if (m_updateOnStart) SetGrey(true);
}

}  // namespace UI
