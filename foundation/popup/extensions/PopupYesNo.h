#pragma once
// A yes/no question: a title, a content text, two buttons, and one action per answer. A button
// closes the popup first and then runs its answer's action; Close() closes without an action.
// Texts are given as they are or as language keys of one group, looked up when the question is made.
//
// clang-format off
//   auto* ask = PopupYesNo::Instance();
//   auto m = ask->CreateMessage();
//   m.textContent.text = "...";
//   m.actionYes = [] { Buy(); };
//   ask->Show(m);
// clang-format on
//
// TryShow and TryShow_L do the same through the registered copy, and log and drop the question when
// there is none.

#include <functional>
#include <optional>
#include <string>

#include "foundation/popup/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Label.h"
#include "storage/language/LanguageGroup.h"

namespace Kovalt::PopupExtensions::PopupAskYesNo {

class PopupYesNo : public platform::Component {
public:
    using Action = std::function<void()>;
    using LanguageGroup = Kovalt::Language::LanguageGroup;

    // One text slot of the popup.
    struct ElementTextUI {
        platform::Ref<platform::Label> m_textUI;
        std::string m_textDefault;
        bool m_isKeyLanguage = false;  // m_textDefault is a language key
        LanguageGroup m_languageGroupDefault = LanguageGroup::UI;
        platform::Color m_colorDefault = platform::Color::White();
    };
    struct ElementText {
        std::string text;
        platform::Color color = platform::Color::White();
    };
    struct Message {
        ElementText textTitle;
        ElementText textContent;
        ElementText textNo;
        ElementText textYes;
        Action actionYes;
        Action actionNo;
    };

    // Editor values.
    platform::Ref<PopupSystem::Popup> m_popupOfThis;
    ElementTextUI m_textTitle;
    ElementTextUI m_textContent;
    ElementTextUI m_textNo;
    ElementTextUI m_textYes;
    bool m_IsInstance = false;

    // The registered copy, or none.
    static PopupYesNo* Instance();
    static bool TryShow(const Message& message);
    static bool TryShow_L(const std::string& keyContent, Action actionYes, LanguageGroup languageGroup,
                          Action actionNo = {});

    PopupSystem::Popup* PopupAttached() const { return m_popupOfThis.Get(); }
    // The question on screen, if any.
    const std::optional<Message>& MessageShowing() const { return m_messageShowing; }

    virtual void ButtonYes_OnClick();
    virtual void ButtonNo_OnClick();
    virtual void PrepareTextUI(ElementTextUI& elementTextUI, const ElementText& elementText);
    virtual void Show(const Message& message);
    virtual void Show(const std::string& content, Action actionYes, Action actionNo = {});
    virtual void Show(const std::string& title, const std::string& content, Action actionYes,
                      Action actionNo = {});
    virtual void Show_L(const std::string& keyContent, Action actionYes, LanguageGroup languageGroup,
                        Action actionNo = {});
    virtual void Show_L(const std::string& keyTitle, const std::string& keyContent, Action actionYes,
                        LanguageGroup languageGroup, Action actionNo = {});
    virtual void Close();

    ElementText CreateElementText(const ElementTextUI& elementTextUI) const;
    // A question with the slots' default texts (looked up anew, so they follow the language) and no actions.
    Message CreateMessage() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Answer(bool yes);

    std::optional<Message> m_messageShowing;
};

}  // namespace Kovalt::PopupExtensions::PopupAskYesNo
