#pragma once
// One message popup that shows queued messages one at a time, each for its own duration, in the
// order given.

#include <deque>
#include <optional>
#include <string>

#include "foundation/popup/extensions/ToastMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "storage/language/LanguageGroup.h"

namespace Kovalt::PopupExtensions::Toast {

class ToastSingle : public platform::Component {
public:
    using Message = ToastMessage;
    using LanguageGroup = Kovalt::Language::LanguageGroup;

    // Editor values.
    platform::Ref<PopupSystem::Popup> m_popupMessage;
    float m_defaultDuration = 2;
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor{0.08f, 0.09f, 0.12f, 0.92f};
    platform::Ref<platform::Label> m_textMessage;
    platform::Ref<platform::Image> m_background;
    bool m_IsInstance = false;

    static ToastSingle* Instance();
    // Through the registered copy; without one the message is logged and dropped (false).
    static bool TryShow(const std::string& message);
    static bool TryShow_L(const std::string& keyMessage, LanguageGroup languageGroup);

    void Show(const std::string& message);
    void Show_L(const std::string& keyMessage, LanguageGroup languageGroup);
    Message CreateMessage(bool showBG) const;
    // Shows at once when idle, else queues.
    void Show(const Message& message);
    void ShowMessage(const Message& message);
    void AddMessageToQueue(const Message& message) { m_listMessage.push_back(message); }
    void PopupMessage_OnClosed();

    const std::optional<Message>& MessageShowing() const { return m_messageShowing; }
    size_t QueueLength() const { return m_listMessage.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    void Init();

    bool m_inited = false;
    std::deque<Message> m_listMessage;
    std::optional<Message> m_messageShowing;
};

}  // namespace Kovalt::PopupExtensions::Toast
