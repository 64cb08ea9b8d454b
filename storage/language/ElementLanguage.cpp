/*
 * Connects one label to the language texts. The setters store their value and pass through one
 * shared step that redraws at once or leaves that to a later UpdateText. Start registers a
 * listener with LanguageManager, which runs UpdateText again after a language change, and
 * OnDestroy takes that listener out. A redraw looks up the key, fills in the arguments, applies at
 * most one capitalisation and writes the label last.
 */
#include "storage/language/ElementLanguage.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "storage/language/LanguageManager.h"

namespace Kovalt::Language {

platform::Label* ElementLanguage::LabelAttached() {
    // An empty handle is searched again on the next call, so null can come back and callers test
    // for it.
    if (!m_label) m_label = GetGameObject().GetComponent<platform::Label>();
    return m_label.Get();
}

std::string ElementLanguage::Text() {
    auto* label = LabelAttached();
    return label ? label->text : std::string();
}

void ElementLanguage::AfterPropertiesChanged() {
    if (m_autoUpdateTextAfterChangeProperties) UpdateText();
}

void ElementLanguage::SetKey(std::string key) {
    m_key = std::move(key);
    AfterPropertiesChanged();
}

void ElementLanguage::SetKey(std::string key, std::optional<TextArgument> parameter) {
    m_key = std::move(key);
    // No value differs from an empty list: without a value the text is shown raw, while an empty
    // list still goes through Format, where "{{" becomes "{" and "{0}" fails.
    if (parameter)
        m_paramters = TextArguments{*parameter};
    else
        m_paramters.reset();
    AfterPropertiesChanged();
}

void ElementLanguage::SetKey(std::string key, TextArguments parameters) {
    m_key = std::move(key);
    m_paramters = std::move(parameters);
    AfterPropertiesChanged();
}

void ElementLanguage::SetParameter(std::optional<TextArgument> parameter) {
    if (parameter)
        m_paramters = TextArguments{*parameter};
    else
        m_paramters.reset();
    AfterPropertiesChanged();
}

void ElementLanguage::SetParameter(TextArguments parameters) {
    m_paramters = std::move(parameters);
    AfterPropertiesChanged();
}

void ElementLanguage::SetGroup(LanguageGroup group) {
    m_group = group;
    AfterPropertiesChanged();
}

void ElementLanguage::UpdateText() {
    auto* label = LabelAttached();
    if (m_key.empty()) {
        platform::Log::Info("Chưa nhập key cho text này: " + (label ? label->text : std::string()), Name());
        return;
    }
    std::optional<std::string> text = LanguageManager::GetText(m_group, m_key);
    if (m_paramters) {
        try {
            // Thrown inside the try so that a missing key is logged by the same handler as a
            // format error.
            if (!text) throw std::invalid_argument("the key '" + m_key + "' has no text to format");
            text = TextFormat::Format(*text, *m_paramters);
        } catch (const std::exception& e) {
            platform::Log::Error(std::string("Element Language: ") + e.what(), Name());
            return;
        }
    }
    // Without parameters a missing key ends here silently, as does an empty translation; the label
    // keeps what it showed.
    if (!text || text->empty()) return;
    // Camel wins when both flags are set: "big red car" gives "Big Red Car", not "Big red car".
    if (m_camel)
        *text = TextFormat::ConvertToCamel(*text);
    else if (m_upperCaseFirstChar)
        *text = TextFormat::UpperCaseFirstChar(*text);
    if (label) label->text = std::move(*text);
}

LanguageAction ElementLanguage::CreateAction() {
    // The listener names itself through a weak pointer so that it can take itself out.
    auto self = std::make_shared<std::weak_ptr<const std::function<void()>>>();
    platform::Ref<ElementLanguage> element(this);
    // The holder is captured while empty and filled once the function exists. A strong pointer in
    // it would make the function own itself and never be freed.
    auto action = std::make_shared<const std::function<void()>>([element, self] {
        if (ElementLanguage* e = element.Get()) {
            e->UpdateText();
            return;
        }
        platform::Log::Info("<color=red>Element Language này đã bị destroy ---> Remove Action</color>");
        if (auto me = self->lock()) LanguageManager::RemoveListener(me);
    });
    *self = action;
    return action;
}

void ElementLanguage::Start() {
    m_action = CreateAction();
    LanguageManager::RegisterListener(m_action);
    if (m_updateOnAwake) UpdateText();
}

void ElementLanguage::OnDestroy() {
    // An element destroyed before its Start has no listener to take out.
    if (m_action && LanguageManager::HasInstance()) LanguageManager::RemoveListener(m_action);
}

void ElementLanguageStartParameter::Start() {
    LabelAttached();
    m_action = CreateAction();
    LanguageManager::RegisterListener(m_action);
    if (m_updateOnAwake) {
        // Scene texts become arguments by position, so "7" and "gold" fill "{0}" and "{1}". This
        // must precede UpdateText, which formats with m_paramters.
        TextArguments args(m_startParameter.begin(), m_startParameter.end());
        m_paramters = std::move(args);
        UpdateText();
    }
}

}  // namespace Kovalt::Language
