#pragma once
// The red overlays of the battle screen that follow the hero's hit points: a short red flash on
// every loss of hit points, and a continuous red pulse while the hit points are at or below
// m_duoiBaoNhieuTiLeMau of the total (the flash stays away meanwhile). The pulse starts with the
// first post at or below that share and ends with the first post above it that is not at full hit
// points; a heal never flashes. The first post after the start only records the hit points.

#include <any>

#include "foundation/events/EventDispatcher.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

class ScreenBloodForCharacter : public platform::Component {
public:
    // Editor values.
    platform::Ref<platform::CanvasGroup> m_nhayDoMatMau;
    float m_nhaySangDuration = 0.1f;
    float m_nhayToiDuration = 1;
    platform::Ref<platform::CanvasGroup> m_nhayDoGanHetMau;
    float m_duoiBaoNhieuTiLeMau = 0.2f;
    float m_nhayLienTucDuration = 1;
    platform::AnimationCurve m_easeNhapNhayLienTuc = platform::AnimationCurve::EaseInOut(0, 0, 1, 1);

    void OnCharacterHpChanged(const std::any& total, const std::any& remaining);

    bool IsPulsing() const { return m_routineNhayLienTuc.Running(); }
    bool IsFlashing() const { return m_currentTweener.IsActive(); }

    void Start() override;
    void OnDestroy() override;

private:
    // True while the pulse runs (started or kept); stops it above the share.
    bool CheckPulse(float total, float remaining);
    void Flash();
    platform::Routine NhayLienTuc();

    platform::Tween m_currentTweener;
    platform::RoutineHandle m_routineNhayLienTuc;
    float m_lastRemainingHP = 0;
    platform::Ref<EventDispatcher> m_bus;
};
