#pragma once
// A bar that shows a progress from 0 to 1 through the fill amount of an image (a loading bar). A new
// progress is reached at `speed` per second of real time (0: at once), so a jump from 0.2 to 0.9
// shows as a quick fill; the displayed progress tells where the bar is on its way.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Image;

class ProgressBar : public Component {
public:
    Ref<Image> fill;
    float speed = 2;  // progress per second of real time; 0 jumps
    bool ignoreTimeScale = true;

    float Progress() const { return target_; }
    void SetProgress(float progress);
    // Jumps to the progress at once.
    void SetProgressImmediate(float progress);
    float DisplayedProgress() const { return displayed_; }

    void Update() override;

private:
    void Show();
    float target_ = 0;
    float displayed_ = 0;
};

}  // namespace platform
