/*
 * Plays messages one after another through a single popup. Show displays a message at once when
 * m_messageShowing is empty and otherwise appends it to m_listMessage; the popup's closed event
 * then brings up the next one. Three messages given together thus show the first and queue two,
 * and each close takes one off the front.
 */
#include "foundation/popup/extensions/ToastSingle.h"

#include "foundation/popup/extensions/InstanceSlot.h"
#include "foundation/popup/extensions/LanguageText.h"

namespace Kovalt::PopupExtensions::Toast {

using namespace platform;

ToastSingle* ToastSingle::Instance() {
    return RegisteredInstance<ToastSingle>();
}

bool ToastSingle::TryShow(const std::string& message) {
    return ShowOnInstance<ToastSingle>("ToastSingle", message,
                                       [&](ToastSingle& toast) { toast.Show(message); });
}

bool ToastSingle::TryShow_L(const std::string& keyMessage, LanguageGroup languageGroup) {
    return ShowOnInstance<ToastSingle>("ToastSingle", keyMessage,
                                       [&](ToastSingle& toast) { toast.Show_L(keyMessage, languageGroup); });
}

void ToastSingle::Awake() {
    if (!RegisterInstance(*this, m_IsInstance,
                          "<color=red>Chỉ được có 1 Toast Single Instance tồn tại ---> Xóa</color>"))
        return;
    if (m_IsInstance) Init();
}

void ToastSingle::OnDestroy() {
    UnregisterInstance(*this);
}

void ToastSingle::Init() {
    // The listener must be added only once, since a second one would advance the queue twice per
    // close. Without a popup m_inited stays false, so a later call can still connect.
    if (m_inited || !m_popupMessage) return;
    m_inited = true;
    Ref<ToastSingle> self = this;
    m_popupMessage->m_popupEvent.m_OnClosed.AddListener([self](PopupSystem::Popup&) {
        if (ToastSingle* toast = self.Get()) toast->PopupMessage_OnClosed();
    });
}

void ToastSingle::Show(const std::string& message) {
    Message m = CreateMessage(true);
    m.message = message;
    Show(m);
}

void ToastSingle::Show_L(const std::string& keyMessage, LanguageGroup languageGroup) {
    // The key is looked up now, so a queued message keeps the language that was current when it
    // was given.
    Show(TextOf(languageGroup, keyMessage));
}

ToastSingle::Message ToastSingle::CreateMessage(bool showBG) const {
    return DefaultMessage<Message>(*this, showBG);
}

void ToastSingle::Show(const Message& message) {
    if (m_messageShowing)
        AddMessageToQueue(message);
    else
        ShowMessage(message);
}

void ToastSingle::ShowMessage(const Message& message) {
    // Connects a toast that Awake left unconnected because it is not the registered instance.
    Init();
    m_messageShowing = message;
    if (Label* label = m_textMessage.Get()) {
        label->text = message.message;
        label->color = message.textColor;
    }
    if (Image* image = m_background.Get()) image->color = message.backgroundColor;
    PopupSystem::Popup* popup = m_popupMessage.Get();
    if (!popup) return;
    popup->Open();
    popup->CloseWithOption(message.duration, false, true);
}

void ToastSingle::PopupMessage_OnClosed() {
    // Cleared first, so that with an empty queue the toast counts as idle and the next Show
    // displays at once.
    m_messageShowing.reset();
    if (m_listMessage.empty()) return;
    // Copied out because pop_front destroys the element.
    Message next = m_listMessage.front();
    m_listMessage.pop_front();
    ShowMessage(next);
}

}  // namespace Kovalt::PopupExtensions::Toast
