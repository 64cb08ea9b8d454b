/*
 * Shows messages as a growing stack: the newest sits at the template's place and the older ones
 * slide up above it. Show(const Message&) does the work for the other forms: it makes the copy,
 * arranges its closing, moves the older messages and only then adds the new one to
 * m_listPopupMessageShowing. That list, oldest first, is what the slide distances are computed
 * from, and each copy takes itself out of it when its popup closes.
 */
#include "foundation/popup/extensions/ToastMultiple.h"

#include <algorithm>

#include "foundation/popup/extensions/InstanceSlot.h"
#include "foundation/popup/extensions/LanguageText.h"
#include "platform/tween/Tweens.h"

namespace Kovalt::PopupExtensions::Toast {

using namespace platform;

ToastMultiple* ToastMultiple::Instance() {
    return RegisteredInstance<ToastMultiple>();
}

bool ToastMultiple::TryShow(const std::string& message) {
    return ShowOnInstance<ToastMultiple>("ToastMultiple", message,
                                         [&](ToastMultiple& toast) { toast.Show(message); });
}

bool ToastMultiple::TryShow_L(const std::string& keyMessage, LanguageGroup languageGroup) {
    return ShowOnInstance<ToastMultiple>(
        "ToastMultiple", keyMessage, [&](ToastMultiple& toast) { toast.Show_L(keyMessage, languageGroup); });
}

void ToastMultiple::Awake() {
    RegisterInstance(*this, m_IsInstance,
                     "<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>");
}

void ToastMultiple::OnDestroy() {
    UnregisterInstance(*this);
}

void ToastMultiple::Show(const std::string& message) {
    Message m = CreateMessage(true);
    m.message = message;
    Show(m);
}

void ToastMultiple::Show_L(const std::string& keyMessage, LanguageGroup languageGroup) {
    Show(TextOf(languageGroup, keyMessage));
}

ToastMultiple::Message ToastMultiple::CreateMessage(bool showBG) const {
    return DefaultMessage<Message>(*this, showBG);
}

void ToastMultiple::Show(const Message& message) {
    GameObject& parent = m_messageParent ? *m_messageParent : GetGameObject();
    MessageParts copy = CopyMessage(m_popupMessageModel, parent, m_textMessagePath, m_backgroundPath);
    if (!copy.popup) return;
    WriteMessage(copy, message.message, message.textColor, message.backgroundColor);
    const Vec2 model = TemplateAnchoredPosition(m_popupMessageModel);
    if (copy.rect) copy.rect->SetAnchoredPosition(model);

    Ref<ToastMultiple> self = this;
    Ref<RectTransform> rect = copy.rect;
    Ref<GameObject> object = copy.object;
    // The popup may outlive this toast or lose its object first, so the listener holds Refs and
    // tests them. Leaving the list before the object is destroyed keeps a closed message from
    // counting in the next stack.
    copy.popup->m_popupEvent.m_OnClosed.AddListener([self, rect, object](PopupSystem::Popup&) {
        if (ToastMultiple* toast = self.Get()) {
            auto& list = toast->m_listPopupMessageShowing;
            list.erase(std::remove(list.begin(), list.end(), rect), list.end());
        }
        if (GameObject* go = object.Get()) go->GetWorld().Destroy(*go);
    });
    // Opened by code before its first frame, the copy skips its own start-up action.
    copy.popup->Open();
    copy.popup->CloseWithOption(message.duration, false, true);

    // Drop the ones that went with their scene, then make room for the new one.
    std::erase_if(m_listPopupMessageShowing, [](const Ref<RectTransform>& r) { return !r; });
    float y = model.y;
    // Starts at the top of the stack and steps down while walking from oldest to newest. With two
    // older messages 100 high, the template at y = 0 and spacing 20, y becomes 240; the oldest
    // goes to 240, the next to 120, and the new one stays at 0.
    for (auto& r : m_listPopupMessageShowing) y += r->Size().y + kStackSpacing;
    for (auto& r : m_listPopupMessageShowing) {
        RectTransform* older = r.Get();
        // A slide from an earlier message may still be running; two tweens writing the same height
        // would fight over it.
        Tweens::Kill(*older);
        Tweens::To([older] { return older->AnchoredPosition().y; },
                   [older](float v) {
                       older->SetAnchoredPosition({older->AnchoredPosition().x, v});
                   },
                   y, kSlideSeconds, older)
            .SetRealTime();
        y -= older->Size().y + kStackSpacing;
    }
    // Added after the loops, so the new message does not push itself up.
    if (rect) m_listPopupMessageShowing.push_back(rect);
}

std::vector<RectTransform*> ToastMultiple::ListPopupMessageShowing() const {
    std::vector<RectTransform*> out;
    // Dead entries are pruned only by the next Show, so they are skipped here.
    for (auto& r : m_listPopupMessageShowing)
        if (r) out.push_back(r.Get());
    return out;
}

}  // namespace Kovalt::PopupExtensions::Toast
