#pragma once
// Fading a playing sound: a tween of its volume (scaled game time unless set to real time, like any
// tween). A sound that ends or is stopped meanwhile is simply no longer changed.

#include "platform/audio/SoundHandle.h"
#include "platform/tween/Tween.h"

namespace platform {

Tween FadeVolume(SoundHandle sound, float to, float duration);

}  // namespace platform
