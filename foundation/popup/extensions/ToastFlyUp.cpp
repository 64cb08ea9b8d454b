/*
 * Shows a short message over a point of another canvas and lets it drift upward until it is gone.
 * The text and key forms of Show build a Message and end in Show(const Message&), which copies the
 * template, fills it in, opens it, asks it to close after the duration and starts the rise. Each
 * copy destroys its own object once its popup has closed, so the toast keeps no list and several
 * messages can be up together.
 */
#include "foundation/popup/extensions/ToastFlyUp.h"

#include "foundation/popup/extensions/InstanceSlot.h"
#include "foundation/popup/extensions/LanguageText.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Kovalt::PopupExtensions::Toast {

using namespace platform;

ToastFlyUp* ToastFlyUp::Instance() {
    return RegisteredInstance<ToastFlyUp>();
}

void ToastFlyUp::Awake() {
    RegisterInstance(*this, m_IsInstance,
                     "<color=red>Chỉ được có 1 Toast FlyUp Instance tồn tại ---> Xóa</color>");
}

void ToastFlyUp::OnDestroy() {
    UnregisterInstance(*this);
}

void ToastFlyUp::Show(const std::string& message, Canvas& anotherCanvas, Vec3 anotherWorldPosition) {
    Message m = CreateMessage(anotherCanvas, anotherWorldPosition, true);
    m.message = message;
    Show(m);
}

void ToastFlyUp::Show_L(const std::string& keyMessage, Canvas& anotherCanvas, Vec3 anotherWorldPosition,
                        LanguageGroup languageGroup) {
    Show(TextOf(languageGroup, keyMessage), anotherCanvas, anotherWorldPosition);
}

ToastFlyUp::Message ToastFlyUp::CreateMessage(bool showBG) const {
    return DefaultMessage<Message>(*this, showBG);
}

ToastFlyUp::Message ToastFlyUp::CreateMessage(Canvas& anotherCanvas, Vec3 anotherWorldPosition,
                                              bool showBG) const {
    Message m = CreateMessage(showBG);
    m.anchoredPosition = CreateAnchoredPosition(anotherCanvas, anotherWorldPosition);
    return m;
}

// Takes the point's fraction across the other canvas, counted from its left and bottom edges, and
// applies it to the size of this toast's root canvas. With the other canvas 1000 wide at scale 1
// and centred on x = 500, p.x = 250 gives 250 / 1000 = 0.25, so an own canvas 1920 wide gives x =
// 480. A point outside the other canvas is not clamped.
Vec2 ToastFlyUp::CreateAnchoredPosition(Canvas& anotherCanvas, Vec3 p) const {
    RectTransform& other = anotherCanvas.GetRectTransform();
    const Vec2 size = other.Size();
    const Vec3 scale = other.LossyScale();
    const Vec3 centre = other.Position();
    Canvas* own = GetGameObject().GetComponentInParent<Canvas>(true);
    if (own) own = own->RootCanvas();
    const Vec2 ownSize = own ? own->GetRectTransform().Size() : Vec2{};
    const Vec3 ownScale = own ? own->GetRectTransform().LossyScale() : Vec3{1, 1, 1};
    // These values are divisors below; a canvas without extent would otherwise yield infinity or
    // NaN.
    if (size.x * scale.x == 0 || size.y * scale.y == 0 || ownScale.x == 0 || ownScale.y == 0) return {};
    float x = (p.x - (centre.x - size.x * scale.x / 2)) / (size.x * scale.x) * (ownSize.x * ownScale.x) /
              ownScale.x;
    float y = (p.y - (centre.y - size.y * scale.y / 2)) / (size.y * scale.y) * (ownSize.y * ownScale.y) /
              ownScale.y;
    return {x, y};
}

void ToastFlyUp::Show(const Message& message) {
    GameObject& parent = m_messageParent ? *m_messageParent : GetGameObject();
    MessageParts copy = CopyMessage(m_popupMessageModel, parent, m_textMessagePath, m_backgroundPath);
    if (!copy.popup) return;
    WriteMessage(copy, message.message, message.textColor, message.backgroundColor);
    RectTransform* rect = copy.rect;
    if (rect) {
        // Anchored positions count from the anchors, so both go to the corner that
        // CreateAnchoredPosition measures from.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetAnchoredPosition(message.anchoredPosition);
    }
    Ref<GameObject> object = copy.object;
    copy.popup->m_popupEvent.m_OnClosed.AddListener([object](PopupSystem::Popup&) {
        if (GameObject* go = object.Get()) go->GetWorld().Destroy(*go);
    });
    copy.popup->Open();
    copy.popup->CloseWithOption(message.duration, false, true);
    // The rise spans the stay and the closing, so the message still moves while it closes: from y
    // = 300 with a fly distance of 50, duration 2 and CloseDuration 0.5, it reaches 350 after 2.5
    // seconds.
    if (rect)
        Tweens::To([rect] { return rect->AnchoredPosition().y; },
                   [rect](float v) {
                       rect->SetAnchoredPosition({rect->AnchoredPosition().x, v});
                   },
                   message.anchoredPosition.y + m_flyDistance, message.duration + copy.popup->CloseDuration(),
                   rect)
            .SetEase(Ease::Linear)
            .SetRealTime();
}

}  // namespace Kovalt::PopupExtensions::Toast
