/*
 * Eases a displayed progress towards a target. The setters clamp and store the target, Update
 * moves the displayed value, and Show copies it to the image.
 */
#include "platform/ui/ProgressBar.h"

#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace platform {

void ProgressBar::SetProgress(float progress) {
    target_ = Mathf::Clamp01(progress);
    if (speed <= 0) displayed_ = target_;
    Show();
}

void ProgressBar::SetProgressImmediate(float progress) {
    target_ = displayed_ = Mathf::Clamp01(progress);
    Show();
}

void ProgressBar::Update() {
    if (displayed_ == target_) return;
    const GameTime& t = GetWorld().GetTime();
    float dt = ignoreTimeScale ? t.UnscaledDeltaTime() : t.DeltaTime();
    // At speed 2, a frame of 0.05 seconds moves the bar by at most 0.1.
    displayed_ = speed <= 0 ? target_ : Mathf::MoveTowards(displayed_, target_, speed * dt);
    Show();
}

void ProgressBar::Show() {
    if (Image* img = fill.Get()) img->fillAmount = displayed_;
}

}  // namespace platform
