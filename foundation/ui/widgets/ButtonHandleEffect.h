#pragma once
// Tints images while the pointer is pressed on the object (a button's press look for images the
// button's own look does not reach).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace UI {

class ButtonHandleEffect : public platform::Component,
                           public platform::PointerDownHandler,
                           public platform::PointerUpHandler {
public:
    struct ColorTintImage {
        platform::Ref<platform::Image> image;
        platform::Color pressed = platform::Color::White();
        platform::Color normal = platform::Color::White();  // the image's own colour, taken on wake
    };

    // Editor values.
    std::vector<ColorTintImage> m_listImage;

    void Awake() override;
    void OnPointerDown(platform::PointerEventData& data) override;
    void OnPointerUp(platform::PointerEventData& data) override;
};

}  // namespace UI
