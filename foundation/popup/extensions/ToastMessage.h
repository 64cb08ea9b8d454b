#pragma once
// What the toasts share: one message (text, how long it stays, colours) and the parts of a message
// popup made from a template.

#include <string>

#include "foundation/popup/Popup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {
class Label;
class Image;
class RectTransform;
}  // namespace platform

namespace Kovalt::PopupExtensions::Toast {

struct ToastMessage {
    std::string message;
    float duration = 2;  // seconds before it starts closing
    platform::Color textColor = platform::Color::White();
    platform::Color backgroundColor = platform::Color::White();
};

// A new message with a toast's default duration and colours (its editor values); without `showBG` a
// fully transparent background.
template <class Message, class Toast>
Message DefaultMessage(const Toast& toast, bool showBG) {
    Message m;
    m.duration = toast.m_defaultDuration;
    m.textColor = toast.m_defaultTextColor;
    m.backgroundColor = showBG ? toast.m_defaultBGColor : platform::Color{0, 0, 0, 0};
    return m;
}

// A copy of a message template: its popup, label, background and rectangle (each may be missing).
struct MessageParts {
    platform::GameObject* object = nullptr;
    PopupSystem::Popup* popup = nullptr;
    platform::Label* label = nullptr;
    platform::Image* background = nullptr;
    platform::RectTransform* rect = nullptr;
};

// Makes a copy of the template at `path` under `parent` and finds its parts: the label at
// `labelPath` and the image at `backgroundPath` ("" the copy itself). Nothing (logged) when the
// template is missing or carries no popup.
MessageParts CopyMessage(const std::string& path, platform::GameObject& parent, const std::string& labelPath,
                         const std::string& backgroundPath);
// Writes a message's text and colours into the parts.
void WriteMessage(const MessageParts& parts, const std::string& text, platform::Color textColor,
                  platform::Color backgroundColor);
// The anchored position of the template's own rectangle (where copies show).
platform::Vec2 TemplateAnchoredPosition(const std::string& path);

}  // namespace Kovalt::PopupExtensions::Toast
