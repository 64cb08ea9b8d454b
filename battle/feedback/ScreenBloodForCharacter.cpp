/*
 * Each hit-point post is compared with the one before to choose between two overlays. CheckPulse
 * decides first and switches the overlay objects, so that one is shown at a time; Flash runs only
 * if the pulse does not claim the post and hit points were lost. The flash is a tween, while the
 * pulse is a routine that runs until CheckPulse stops it.
 */
#include "battle/feedback/ScreenBloodForCharacter.h"

#include "battle/feedback/CharacterHpPost.h"
#include "foundation/events/EventID.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"

void ScreenBloodForCharacter::Start() {
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::Battle::OnCharacterHpChanged, this,
                         &ScreenBloodForCharacter::OnCharacterHpChanged);
    m_bus = &bus;
}

void ScreenBloodForCharacter::OnDestroy() {
    if (EventDispatcher* bus = m_bus.Get())
        bus->RemoveListener(EventID::Battle::OnCharacterHpChanged, this,
                            &ScreenBloodForCharacter::OnCharacterHpChanged);
    m_bus = {};
}

void ScreenBloodForCharacter::OnCharacterHpChanged(const std::any& total, const std::any& remaining) {
    auto hp = CharacterHpPost::Read(total, remaining);
    if (!hp) return;
    // The order matters, as CheckPulse also starts and stops the pulse and so has to run for gains
    // as well as losses. With a total of 100 and a share of 0.2, going from 60 to 40 flashes, 40
    // to 50 does nothing, and 50 to 15 pulses.
    if (hp->remaining != hp->total && !CheckPulse(hp->total, hp->remaining) &&
        hp->remaining < m_lastRemainingHP)
        Flash();
    m_lastRemainingHP = hp->remaining;
}

bool ScreenBloodForCharacter::CheckPulse(float total, float remaining) {
    platform::CanvasGroup* pulse = m_nhayDoGanHetMau.Get();
    platform::CanvasGroup* flash = m_nhayDoMatMau.Get();
    if (CharacterHpPost::Ratio(total, remaining) <= m_duoiBaoNhieuTiLeMau) {
        // Further low posts leave a running pulse alone instead of starting a second one.
        if (!m_routineNhayLienTuc.Running()) {
            if (pulse) pulse->GetGameObject().SetActive(true);
            if (flash) flash->GetGameObject().SetActive(false);
            m_routineNhayLienTuc = StartRoutine(NhayLienTuc());
        }
        return true;
    }
    if (m_routineNhayLienTuc.Running()) {
        if (pulse) pulse->GetGameObject().SetActive(false);
        if (flash) flash->GetGameObject().SetActive(true);
        StopRoutine(m_routineNhayLienTuc);
        m_routineNhayLienTuc = {};
    }
    return false;
}

void ScreenBloodForCharacter::Flash() {
    platform::CanvasGroup* flash = m_nhayDoMatMau.Get();
    if (!flash) return;
    // An unfinished flash is ended first, otherwise two tweens would drive the same alpha.
    if (m_currentTweener.IsActive()) m_currentTweener.Kill();
    auto sequence = platform::Tweens::NewSequence(flash);
    sequence.Append(platform::Tweens::Fade(*flash, 1, m_nhaySangDuration).SetEase(platform::Ease::Linear))
        .Append(platform::Tweens::Fade(*flash, 0, m_nhayToiDuration).SetEase(platform::Ease::Linear));
    m_currentTweener = sequence;
}

platform::Routine ScreenBloodForCharacter::NhayLienTuc() {
    platform::CanvasGroup* pulse = m_nhayDoGanHetMau.Get();
    if (!pulse) co_return;
    platform::Ref<platform::CanvasGroup> group = pulse;
    // Starts the phase from the alpha the overlay was left with, so the pulse resumes near it
    // instead of jumping: alpha 0.4 with a duration of 1 starts at 0.4.
    float t = pulse->Alpha() * m_nhayLienTucDuration;
    while (true) {
        platform::CanvasGroup* g = group.Get();
        // PingPong runs up for one duration and back down for the next: with a duration of 1, a
        // time of 1.3 reads the curve at 0.7. A duration of zero leaves the alpha untouched.
        if (g && m_nhayLienTucDuration > 0)
            g->SetAlpha(m_easeNhapNhayLienTuc.Evaluate(platform::Mathf::PingPong(t, m_nhayLienTucDuration)));
        t += GetWorld().GetTime().DeltaTime();
        co_await platform::NextFrame();
    }
}
