#pragma once
// Pans a background with a scroll view: as the view scrolls from one end to the other, the
// background (anchored at its top-left corner) moves from its top-left end to its other end. A
// background smaller than this rectangle is first enlarged, keeping its aspect ratio.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"

class ParallaxWithScrollView : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::ScrollView> m_scrollView;
    platform::Ref<platform::RectTransform> m_objectParallax;
    bool m_keepNotShorterParrent = true;

    void Awake() override;
    void Start() override;
    // Places the background for the scroll view's current position.
    void UpdatePosition();

private:
    platform::Ref<platform::RectTransform> m_layoutRect;
    platform::Vec2 m_endPos{0, 0};
    platform::Vec2 m_targetPos{0, 0};
};
