/*
 * Shows a small notice by writing a title and a content text into two labels and opening the
 * popup. The other Show and Show_L overloads end in the Show that takes both texts, after filling
 * in the default title or looking up language keys. Awake and OnDestroy keep the registered copy
 * that Instance and TryShow use.
 */
#include "foundation/popup/extensions/PopupNotifySmall.h"

#include "foundation/popup/extensions/InstanceSlot.h"
#include "foundation/popup/extensions/LanguageText.h"

namespace Kovalt::PopupExtensions {

PopupNotifySmall* PopupNotifySmall::Instance() {
    return RegisteredInstance<PopupNotifySmall>();
}

bool PopupNotifySmall::TryShow(const std::string& title, const std::string& content) {
    return ShowOnInstance<PopupNotifySmall>("PopupNotifySmall", content,
                                            [&](PopupNotifySmall& notify) { notify.Show(title, content); });
}

void PopupNotifySmall::Awake() {
    RegisterInstance(*this, m_IsInstance,
                     "<color=red>Chỉ được có 1 PopupNotifySmall Instance tồn tại ---> Xóa</color>");
}

void PopupNotifySmall::OnDestroy() {
    UnregisterInstance(*this);
}

void PopupNotifySmall::Show(const std::string& content) {
    // Here m_defaultTitle is shown as it stands, whereas the Show_L overloads without a title use
    // it as a language key. "Notify" therefore appears literally here, but gives an empty title
    // there if the language lacks that key.
    Show(m_defaultTitle, content);
}

void PopupNotifySmall::Show(const std::string& title, const std::string& content) {
    // Each reference is tested on its own, so a missing label leaves out its text and the popup
    // still opens.
    if (platform::Label* t = m_textTitle.Get()) t->text = title;
    if (platform::Label* c = m_textContent.Get()) c->text = content;
    if (PopupSystem::Popup* p = m_popupOfThis.Get()) p->Open();
}

void PopupNotifySmall::Show_L(const std::string& keyTitle, const std::string& keyContent,
                              LanguageGroup group) {
    Show(TextOf(group, keyTitle), TextOf(group, keyContent));
}

void PopupNotifySmall::Show_L(const std::string& keyContent, LanguageGroup group) {
    Show(TextOf(group, m_defaultTitle), TextOf(group, keyContent));
}

void PopupNotifySmall::Show_L(const std::string& keyTitle, const std::string& keyContent,
                              LanguageGroup languageGroupTitle, LanguageGroup languageGroupContent) {
    Show(TextOf(languageGroupTitle, keyTitle), TextOf(languageGroupContent, keyContent));
}

void PopupNotifySmall::Show_L(const std::string& keyContent, LanguageGroup languageGroupTitle,
                              LanguageGroup languageGroupContent) {
    Show(TextOf(languageGroupTitle, m_defaultTitle), TextOf(languageGroupContent, keyContent));
}

}  // namespace Kovalt::PopupExtensions
