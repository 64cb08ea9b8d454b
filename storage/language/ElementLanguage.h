#pragma once
// Keeps the rich-text label of its object translated: shows the text of one key of a group,
// formatted with its parameters and optionally capitalised, and shows it again when the language
// changes.

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"
#include "storage/language/LanguageEventDispatcher.h"
#include "storage/language/LanguageGroup.h"
#include "storage/language/TextFormat.h"

namespace Kovalt::Language {

class ElementLanguage : public platform::Component {
public:
    // Scene settings.
    LanguageGroup m_group = LanguageGroup::UI;
    std::string m_key;
    bool m_camel = false;
    bool m_upperCaseFirstChar = false;
    bool m_updateOnAwake = true;
    bool m_autoUpdateTextAfterChangeProperties = true;
    // Format arguments; none shows the text unformatted.
    std::optional<TextArguments> m_paramters;

    // The label of the object, looked up once.
    platform::Label* LabelAttached();
    // The label's current text (empty without a label).
    std::string Text();

    void SetKey(std::string key);
    // One parameter; none clears the parameters.
    void SetKey(std::string key, std::optional<TextArgument> parameter);
    void SetKey(std::string key, TextArguments parameters);
    void SetParameter(std::optional<TextArgument> parameter);
    void SetParameter(TextArguments parameters);
    void SetGroup(LanguageGroup group);
    const std::optional<TextArguments>& GetParameter() const { return m_paramters; }
    bool AutoUpdateTextAfterChangeProperties() const { return m_autoUpdateTextAfterChangeProperties; }
    void SetAutoUpdateTextAfterChangeProperties(bool value) { m_autoUpdateTextAfterChangeProperties = value; }

    // Shows the text now.
    void UpdateText();

    void Start() override;
    void OnDestroy() override;

protected:
    // The listener that refreshes this label; it reads the label through a handle, so a listener
    // that outlives its label only takes itself out.
    LanguageAction CreateAction();
    void AfterPropertiesChanged();

    platform::Ref<platform::Label> m_label;
    LanguageAction m_action;
};

// A label whose format arguments are texts set in the scene, applied when it starts.
class ElementLanguageStartParameter : public ElementLanguage {
public:
    std::vector<std::string> m_startParameter;

    void Start() override;
};

}  // namespace Kovalt::Language
