/*
 * Builds a volume tween whose getter and setter each hold their own copy of the handle.
 */
#include "platform/audio/SoundFades.h"

#include "platform/tween/Tweens.h"

namespace platform {

Tween FadeVolume(SoundHandle sound, float to, float duration) {
    return Tweens::To([sound] { return sound.Volume(); }, [sound](float v) mutable { sound.SetVolume(v); },
                      to, duration);
}

}  // namespace platform
