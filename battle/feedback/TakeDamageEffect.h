#pragma once
// What a fighter shows when a hit lands: the damage as floating numbers, its own HP bar, a flash of
// its drawing toward white that fades, and a light camera shake on a critical hit. An always-on node
// of the fighter's state machine; the template wires OnTakeDamage to the damage receiver's
// m_OnTakeDamage.
//
// The numbers come from five shared pools of the scene (one per look, "text physic damage" ...),
// whose copies hang under the scene's world canvas; each copy carries a Blackboard whose component
// variable "text damage" is its label, and its own rise and fade. A number shows the damage rounded
// up to a whole number and goes back to its pool after m_timeDestroy seconds.

#include <memory>
#include <string>

#include "battle/live/DamageInfo.h"
#include "battle/live/LiveComponents.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/pool/IPoolStorage.h"
#include "platform/ai/Blackboard.h"
#include "platform/ai/StateNode.h"
#include "platform/core/Resources.h"
#include "platform/render/ShaderValueBlock.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

class TakeDamageEffect : public platform::StateNode {
public:
    static constexpr const char* kTextPhysicDamage = "TextDamage/text physic damage";
    static constexpr const char* kTextMagicDamage = "TextDamage/text magic damage";
    static constexpr const char* kTextCritPhysicDamage = "TextDamage/text crit physic damage";
    static constexpr const char* kTextCritMagicDamage = "TextDamage/text crit magic damage";
    static constexpr const char* kTextTrueDamage = "TextDamage/text true damage";
    // The Blackboard variable of a number template that holds its label.
    static constexpr const char* kTextDamageVariable = "text damage";
    static constexpr const char* kShakeOnCrit = "Shake Light";

    // Editor values.
    platform::Ref<platform::Image> m_imageHpFill;
    platform::Ref<platform::Transform> m_pointShowTextDamage;
    float m_timeDestroy = 2;
    float m_maxFillPhase = 1;
    float m_durationFillPhase = 0.4f;
    std::string m_poolTextPhysicDamageID = "text physic damage";
    std::string m_poolTextMagicDamageID = "text magic damage";
    std::string m_poolTextCritPhysicDamageID = "text crit physic damage";
    std::string m_poolTextCritMagicDamageID = "text crit magic damage";
    std::string m_poolTextTrueDamageID = "text true damage";

    void OnTakeDamage(const DamageResult& result);

    void InitTemplate();
    void InitPool();
    void UpdateHpBar();
    void FillPhaseEffect();
    void ShakeIfCrit(const DamageResult& result);

    // The running flash, for tests and previews.
    bool IsFlashing() const { return m_tweenerFillPhase.IsActive(); }
    float CurrentFillPhase() const { return m_matBlock.GetFloat(platform::ShaderValueBlock::kFillPhase); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Pool = std::shared_ptr<ObjectPoolSystem::IPoolStorage<platform::Blackboard>>;

    void SetUp();
    Pool TakePool(const std::string& id, platform::Template* model);
    void ShowNumber(const Pool& pool, float damage);
    platform::Renderer* FlashRenderer() const;

    platform::Template* m_textPhysicDamageTemplate = nullptr;
    platform::Template* m_textMagicDamageTemplate = nullptr;
    platform::Template* m_textCritPhysicDamageTemplate = nullptr;
    platform::Template* m_textCritMagicDamageTemplate = nullptr;
    platform::Template* m_textTrueDamageTemplate = nullptr;
    Pool m_poolTextPhysicDamage;
    Pool m_poolTextMagicDamage;
    Pool m_poolTextCritPhysicDamage;
    Pool m_poolTextCritMagicDamage;
    Pool m_poolTextTrueDamage;
    platform::Ref<LiveComponents> m_cComp;
    platform::ShaderValueBlock m_matBlock;
    platform::Tween m_tweenerFillPhase;
    bool m_started = false;
    bool m_listening = false;
    platform::Ref<EventDispatcher> m_bus;
};
