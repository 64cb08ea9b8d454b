/*
 * Asks a yes/no question and runs the action that belongs to the answer. The Show overloads build
 * a Message from the slots' defaults, replace the parts they are given and pass it to Show(const
 * Message&), which keeps it in m_messageShowing, fills the labels and opens the popup. A button
 * click goes to Answer, which takes the stored message out, closes the popup and then runs the
 * chosen action.
 */
#include "foundation/popup/extensions/PopupYesNo.h"

#include "foundation/popup/extensions/InstanceSlot.h"
#include "foundation/popup/extensions/LanguageText.h"

namespace Kovalt::PopupExtensions::PopupAskYesNo {

PopupYesNo* PopupYesNo::Instance() {
    return RegisteredInstance<PopupYesNo>();
}

bool PopupYesNo::TryShow(const Message& message) {
    return ShowOnInstance<PopupYesNo>("PopupYesNo", message.textContent.text,
                                      [&](PopupYesNo& ask) { ask.Show(message); });
}

bool PopupYesNo::TryShow_L(const std::string& keyContent, Action actionYes, LanguageGroup languageGroup,
                           Action actionNo) {
    // The lambda may capture by reference because ShowOnInstance calls it before returning.
    // Without a registered copy the actions are dropped and neither one runs.
    return ShowOnInstance<PopupYesNo>("PopupYesNo", keyContent, [&](PopupYesNo& ask) {
        ask.Show_L(keyContent, std::move(actionYes), languageGroup, std::move(actionNo));
    });
}

void PopupYesNo::Awake() {
    RegisterInstance(*this, m_IsInstance,
                     "<color=red>Chỉ được có 1 PopupYesNo Instance tồn tại ---> Xóa</color>");
}

void PopupYesNo::OnDestroy() {
    UnregisterInstance(*this);
}

// Key texts are looked up on every call, so each new question uses the language current at that
// moment.
PopupYesNo::ElementText PopupYesNo::CreateElementText(const ElementTextUI& slot) const {
    ElementText t;
    t.text =
        slot.m_isKeyLanguage ? TextOf(slot.m_languageGroupDefault, slot.m_textDefault) : slot.m_textDefault;
    t.color = slot.m_colorDefault;
    return t;
}

PopupYesNo::Message PopupYesNo::CreateMessage() const {
    Message m;
    m.textTitle = CreateElementText(m_textTitle);
    m.textContent = CreateElementText(m_textContent);
    m.textNo = CreateElementText(m_textNo);
    m.textYes = CreateElementText(m_textYes);
    return m;
}

void PopupYesNo::PrepareTextUI(ElementTextUI& slot, const ElementText& text) {
    if (platform::Label* label = slot.m_textUI.Get()) {
        label->text = text.text;
        label->color = text.color;
    }
}

void PopupYesNo::Show(const Message& message) {
    // One question is held at a time. Showing another while one is open overwrites it, and the
    // actions of the first are dropped without being called.
    m_messageShowing = message;
    PrepareTextUI(m_textTitle, message.textTitle);
    PrepareTextUI(m_textContent, message.textContent);
    PrepareTextUI(m_textNo, message.textNo);
    PrepareTextUI(m_textYes, message.textYes);
    if (PopupSystem::Popup* p = m_popupOfThis.Get()) p->Open();
}

void PopupYesNo::Show(const std::string& content, Action actionYes, Action actionNo) {
    Message m = CreateMessage();
    // Only the text is replaced; the colour stays the slot's default from CreateMessage.
    m.textContent.text = content;
    m.actionYes = std::move(actionYes);
    m.actionNo = std::move(actionNo);
    Show(m);
}

void PopupYesNo::Show(const std::string& title, const std::string& content, Action actionYes,
                      Action actionNo) {
    Message m = CreateMessage();
    m.textTitle.text = title;
    m.textContent.text = content;
    m.actionYes = std::move(actionYes);
    m.actionNo = std::move(actionNo);
    Show(m);
}

void PopupYesNo::Show_L(const std::string& keyContent, Action actionYes, LanguageGroup group,
                        Action actionNo) {
    Show(TextOf(group, keyContent), std::move(actionYes), std::move(actionNo));
}

void PopupYesNo::Show_L(const std::string& keyTitle, const std::string& keyContent, Action actionYes,
                        LanguageGroup group, Action actionNo) {
    Show(TextOf(group, keyTitle), TextOf(group, keyContent), std::move(actionYes), std::move(actionNo));
}

void PopupYesNo::ButtonYes_OnClick() {
    Answer(true);
}

void PopupYesNo::ButtonNo_OnClick() {
    Answer(false);
}

void PopupYesNo::Answer(bool yes) {
    // The question is taken before its action runs, so an action that asks the next question keeps it.
    std::optional<Message> message = std::exchange(m_messageShowing, std::nullopt);
    // Closing comes before the action, so an action that shows a new question opens the popup
    // again after this Close and not before it.
    if (PopupSystem::Popup* p = m_popupOfThis.Get()) p->Close();
    // A second click on the same question finds nothing stored: it closes the popup again but runs
    // no action twice.
    if (!message) return;
    const Action& action = yes ? message->actionYes : message->actionNo;
    if (action) action();
}

// Dismisses the question without an answer: the stored message is cleared first, so neither action
// runs, and a late button click finds nothing to run.
void PopupYesNo::Close() {
    m_messageShowing.reset();
    if (PopupSystem::Popup* p = m_popupOfThis.Get()) p->Close();
}

}  // namespace Kovalt::PopupExtensions::PopupAskYesNo
