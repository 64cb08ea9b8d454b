#pragma once
// A small notice: a title (by default "Notify") and a content text, opened by each Show.

#include <string>

#include "foundation/popup/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"
#include "storage/language/LanguageGroup.h"

namespace Kovalt::PopupExtensions {

class PopupNotifySmall : public platform::Component {
public:
    using LanguageGroup = Kovalt::Language::LanguageGroup;

    // Editor values.
    platform::Ref<PopupSystem::Popup> m_popupOfThis;
    platform::Ref<platform::Label> m_textTitle;
    platform::Ref<platform::Label> m_textContent;
    std::string m_defaultTitle = "Notify";
    platform::Color m_defaultTextTitleColor = platform::Color::White();
    platform::Color m_defaultTextContentColor = platform::Color::White();
    bool m_IsInstance = false;

    static PopupNotifySmall* Instance();
    // Through the registered copy; without one the notice is logged and dropped (false).
    static bool TryShow(const std::string& title, const std::string& content);

    void Show(const std::string& content);
    void Show(const std::string& title, const std::string& content);
    void Show_L(const std::string& keyTitle, const std::string& keyContent, LanguageGroup languageGroup);
    // The title is m_defaultTitle looked up as a key of the same group.
    void Show_L(const std::string& keyContent, LanguageGroup languageGroup);
    void Show_L(const std::string& keyTitle, const std::string& keyContent, LanguageGroup languageGroupTitle,
                LanguageGroup languageGroupContent);
    void Show_L(const std::string& keyContent, LanguageGroup languageGroupTitle,
                LanguageGroup languageGroupContent);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kovalt::PopupExtensions
