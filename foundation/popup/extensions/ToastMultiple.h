#pragma once
// The common toast of short messages. Each message is a copy of a message template that opens,
// stays for its duration and closes; messages shown while others are still on screen stack: the
// older ones slide up to make room, the newest shows at the template's place.
//
//   ToastMultiple::TryShow_L("ban khong du coin", LanguageGroup::UI);  // through the registered copy

#include <string>
#include <vector>

#include "foundation/popup/extensions/ToastMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "storage/language/LanguageGroup.h"

namespace Kovalt::PopupExtensions::Toast {

class ToastMultiple : public platform::Component {
public:
    using Message = ToastMessage;
    using LanguageGroup = Kovalt::Language::LanguageGroup;

    // Room between two stacked messages, and how long the older ones take to slide up (real time).
    static constexpr float kStackSpacing = 20;
    static constexpr float kSlideSeconds = 0.3f;

    // Editor values.
    std::string m_popupMessageModel;                      // template path of one message
    platform::Ref<platform::GameObject> m_messageParent;  // where the copies go (none: this object)
    std::string m_textMessagePath = "Text";               // the message's label
    std::string m_backgroundPath;                         // the message's background image ("" its root)
    float m_defaultDuration = 2;
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor{0.08f, 0.09f, 0.12f, 0.92f};
    bool m_IsInstance = false;

    // The registered copy, or none.
    static ToastMultiple* Instance();
    // Through the registered copy; without one the message is logged and dropped (false).
    static bool TryShow(const std::string& message);
    static bool TryShow_L(const std::string& keyMessage, LanguageGroup languageGroup);

    void Show(const std::string& message);
    void Show_L(const std::string& keyMessage, LanguageGroup languageGroup);
    // The default duration and colours; without `showBG` a fully transparent background.
    Message CreateMessage(bool showBG) const;
    void Show(const Message& message);

    // The rectangles of the copies on screen, oldest first.
    std::vector<platform::RectTransform*> ListPopupMessageShowing() const;

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<platform::Ref<platform::RectTransform>> m_listPopupMessageShowing;
};

}  // namespace Kovalt::PopupExtensions::Toast
