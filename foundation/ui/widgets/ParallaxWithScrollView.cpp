/*
 * Awake caches both rectangles, enlarges the background if needed, subscribes to the scroll view
 * and sets the pivot; Start and each scroll change then call UpdatePosition. The travel is
 * recomputed from current sizes on every call, so later size changes are picked up at the next
 * scroll.
 */
#include "foundation/ui/widgets/ParallaxWithScrollView.h"

#include "platform/core/GameObject.h"

using namespace platform;

void ParallaxWithScrollView::Awake() {
    m_layoutRect = dynamic_cast<RectTransform*>(&GetTransform());
    RectTransform* own = m_layoutRect.Get();
    RectTransform* background = m_objectParallax.Get();
    if (!own || !background) return;
    if (m_keepNotShorterParrent) {
        Vec2 size = background->Size();
        Vec2 ownSize = own->Size();
        if (size.y > 0) {
            // Width is corrected first, then height, and the second step can only widen the
            // result, so both sides end up covered. In a 1000x900 rectangle, an 800x400 background
            // becomes 1200x600, then 1800x900.
            const float aspect = size.x / size.y;
            if (size.x < ownSize.x) {
                size.x = ownSize.x + 200;
                size.y = size.x / aspect;
            }
            if (size.y < ownSize.y) {
                size.y = ownSize.y;
                size.x = aspect * size.y;
            }
            background->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
            background->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
        }
    }
    if (ScrollView* view = m_scrollView.Get()) {
        // The listener holds a Ref and tests it, so a scroll event arriving after this component
        // is gone does nothing.
        Ref<ParallaxWithScrollView> self = this;
        view->onValueChanged.AddListener([self](Vec2) {
            if (self) self->UpdatePosition();
        });
    }
    background->SetPivot({0, 1});
}

void ParallaxWithScrollView::Start() {
    UpdatePosition();
}

void ParallaxWithScrollView::UpdatePosition() {
    RectTransform* own = m_layoutRect.Get();
    RectTransform* background = m_objectParallax.Get();
    ScrollView* view = m_scrollView.Get();
    if (!own || !background || !view) return;
    // The end offset is negative in x and positive in y: a 1200x1200 background in a 1000x800
    // rectangle gives (-200, 400).
    m_endPos = {own->Size().x - background->Size().x, background->Size().y - own->Size().y};
    Vec2 normalized = view->NormalizedPosition();
    // The vertical position is inverted because the view reports 1 at the top: 1 gives offset 0,
    // and 0 gives the full 400 of that example.
    m_targetPos = {Mathf::Lerp(0, m_endPos.x, normalized.x), Mathf::Lerp(0, m_endPos.y, 1 - normalized.y)};
    background->SetAnchoredPosition(m_targetPos);
}
