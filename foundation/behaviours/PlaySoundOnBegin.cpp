/*
 * OnStateBegin keeps the handle of the started sound, and OnStateEnd stops it only if it is still
 * alive.
 */
#include "foundation/behaviours/PlaySoundOnBegin.h"

#include "platform/audio/SoundManager.h"

void PlaySoundOnBegin::OnStateBegin() {
    m_soundController = platform::SoundManager::Instance().Play(m_soundData);
    m_soundController.SetLoop(m_loop);
}

void PlaySoundOnBegin::OnStateEnd(const platform::State*) {
    if (m_stopOnStateEnd && m_soundController.Alive()) m_soundController.Stop();
}
