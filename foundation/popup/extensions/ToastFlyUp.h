#pragma once
// A message that rises while it fades, shown over a point of another canvas: each message is a copy
// of a message template placed at the same fraction of this toast's canvas as the point lies across
// the other canvas, anchored at the lower-left corner of its parent.

#include <string>

#include "foundation/popup/extensions/ToastMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "storage/language/LanguageGroup.h"

namespace platform {
class Canvas;
}

namespace Kovalt::PopupExtensions::Toast {

class ToastFlyUp : public platform::Component {
public:
    struct Message : ToastMessage {
        platform::Vec2 anchoredPosition;  // from the lower-left corner of the copy's parent
    };
    using LanguageGroup = Kovalt::Language::LanguageGroup;

    // Editor values.
    std::string m_popupMessageModel;                      // template path of one message
    platform::Ref<platform::GameObject> m_messageParent;  // where the copies go (none: this object)
    std::string m_textMessagePath = "Text";
    std::string m_backgroundPath;
    float m_defaultDuration = 2;
    float m_flyDistance = 50;
    platform::Color m_defaultTextColor = platform::Color::White();
    platform::Color m_defaultBGColor{0.08f, 0.09f, 0.12f, 0.92f};
    bool m_IsInstance = false;

    static ToastFlyUp* Instance();

    void Show(const std::string& message, platform::Canvas& anotherCanvas,
              platform::Vec3 anotherWorldPosition);
    void Show_L(const std::string& keyMessage, platform::Canvas& anotherCanvas,
                platform::Vec3 anotherWorldPosition, LanguageGroup languageGroup);
    Message CreateMessage(bool showBG) const;
    Message CreateMessage(platform::Canvas& anotherCanvas, platform::Vec3 anotherWorldPosition,
                          bool showBG) const;
    platform::Vec2 CreateAnchoredPosition(platform::Canvas& anotherCanvas,
                                          platform::Vec3 anotherWorldPosition) const;
    void Show(const Message& message);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kovalt::PopupExtensions::Toast
