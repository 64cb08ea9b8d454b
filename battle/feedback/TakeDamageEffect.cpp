/*
 * Turns a hit into what the player sees. Awake finds the fighter's parts and loads the number
 * templates. SetUp then does the rest once, called from Start or from the first hit, whichever
 * comes earlier. OnTakeDamage passes one DamageResult through the numbers, the bar, the flash and
 * the shake in that order. The flash keeps its state in m_matBlock, which the tween both reads and
 * writes.
 */
#include "battle/feedback/TakeDamageEffect.h"

#include "battle/feedback/CharacterHpPost.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventID.h"
#include "foundation/pool/ObjectPoolSystemManager.h"
#include "foundation/ui/widgets/WorldCanvas.h"
#include "foundation/utility/StringFormat.h"
#include "platform/camera/CameraController2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Label.h"

using platform::Blackboard;
using platform::Log;
using platform::Vec3;

void TakeDamageEffect::Awake() {
    m_cComp = GetGameObject().GetComponent<LiveComponents>();
    InitTemplate();
}

void TakeDamageEffect::Start() {
    SetUp();
}

void TakeDamageEffect::OnDestroy() {
    // m_listening becomes true only at the end of SetUp, so a node destroyed before being set up
    // has nothing to remove.
    if (!m_listening) return;
    m_listening = false;
    if (EventDispatcher* bus = m_bus.Get())
        bus->RemoveListener(EventID::Battle::OnCharacterHpChanged, this, &TakeDamageEffect::UpdateHpBar);
}

// Must run before InitPool, since TakePool needs a template for a pool that does not exist yet.
void TakeDamageEffect::InitTemplate() {
    auto& resources = GetWorld().GetResources();
    m_textPhysicDamageTemplate = resources.Load(kTextPhysicDamage);
    m_textMagicDamageTemplate = resources.Load(kTextMagicDamage);
    m_textCritPhysicDamageTemplate = resources.Load(kTextCritPhysicDamage);
    m_textCritMagicDamageTemplate = resources.Load(kTextCritMagicDamage);
    m_textTrueDamageTemplate = resources.Load(kTextTrueDamage);
}

void TakeDamageEffect::SetUp() {
    // The flag is raised before the work, so the later of Start and the first hit returns here and
    // the listener is registered only once.
    if (m_started) return;
    m_started = true;
    // Starts the block from the renderer's own values, because the flash later hands the whole
    // block back and not just the fill phase.
    if (platform::Renderer* renderer = FlashRenderer()) renderer->GetPropertyBlock(m_matBlock);
    UpdateHpBar();
    InitPool();
    // A heal of the hero (its life steal) changes no hit, but its bar must follow.
    EventDispatcher& bus = EventDispatcher::Instance();
    bus.RegisterListener(EventID::Battle::OnCharacterHpChanged, this, &TakeDamageEffect::UpdateHpBar);
    m_bus = &bus;
    m_listening = true;
}

TakeDamageEffect::Pool TakeDamageEffect::TakePool(const std::string& id, platform::Template* model) {
    auto& pools = ObjectPoolSystem::ObjectPoolSystemManager::Instance();
    // An existing storage with this id is shared as it is, so the template matters only to whoever
    // opens the pool first.
    if (Pool pool = pools.GetStorage<Blackboard>(id)) return pool;
    if (!model) {
        Log::Error("<color=red>Không có template cho pool " + id + "</color>", GetGameObject().Name());
        return nullptr;
    }
    WorldCanvas* canvas = WorldCanvas::Instance();
    platform::Transform* parent = canvas ? canvas->CanvasTransform() : nullptr;
    // Without a world canvas the pool is still created, only with no parent given for its copies.
    if (parent) return pools.CreateStorage<Blackboard>(id, *model, parent, true, false);
    return pools.CreateStorage<Blackboard>(id, *model, true, false);
}

void TakeDamageEffect::InitPool() {
    m_poolTextPhysicDamage = TakePool(m_poolTextPhysicDamageID, m_textPhysicDamageTemplate);
    m_poolTextMagicDamage = TakePool(m_poolTextMagicDamageID, m_textMagicDamageTemplate);
    m_poolTextCritPhysicDamage = TakePool(m_poolTextCritPhysicDamageID, m_textCritPhysicDamageTemplate);
    m_poolTextCritMagicDamage = TakePool(m_poolTextCritMagicDamageID, m_textCritMagicDamageTemplate);
    m_poolTextTrueDamage = TakePool(m_poolTextTrueDamageID, m_textTrueDamageTemplate);
}

void TakeDamageEffect::OnTakeDamage(const DamageResult& result) {
    // A hit may arrive before Start has run; without this call the pools would still be null and
    // no number would appear.
    SetUp();
    // Each kind of damage above zero gets its own number. A critical hit with 12.3 physic, 0 magic
    // and 5 true damage shows "13" in the crit physic look and "5" in the true damage look, which
    // has no crit variant.
    if (result.physicDamage > 0)
        ShowNumber(result.hasCrit ? m_poolTextCritPhysicDamage : m_poolTextPhysicDamage, result.physicDamage);
    if (result.magicDamage > 0)
        ShowNumber(result.hasCrit ? m_poolTextCritMagicDamage : m_poolTextMagicDamage, result.magicDamage);
    if (result.trueDamage > 0) ShowNumber(m_poolTextTrueDamage, result.trueDamage);
    UpdateHpBar();
    FillPhaseEffect();
    ShakeIfCrit(result);
}

void TakeDamageEffect::ShowNumber(const Pool& pool, float damage) {
    // TakePool gives null when there was no template; the hit then simply shows no number of that
    // kind.
    if (!pool) return;
    auto entry = pool->GetOut();
    platform::GameObject* number = entry ? entry->sceneObject() : nullptr;
    if (!number) return;
    Blackboard* board = entry->cacheComponent();
    // A copy without a board or label keeps its old text but is still placed and returned to the
    // pool below.
    if (auto* label = board ? board->Get<platform::Label*>(kTextDamageVariable) : nullptr)
        label->text =
            DataSystem::Globalization::StringFormat::FormatNumber("{0}", platform::Mathf::CeilToInt(damage));
    platform::Transform* point = m_pointShowTextDamage ? m_pointShowTextDamage.Get() : &GetTransform();
    const Vec3 at = point->Position();
    // Scatters the numbers up to 0.6 world units around the point, so that several from one hit do
    // not cover each other exactly; the depth stays that of the point.
    const platform::Vec2 spread = GetWorld().GetRandom().InsideUnitCircle() * 0.6f;
    number->GetTransform().SetPosition({at.x + spread.x, at.y + spread.y, at.z});
    pool->PutInAfter(entry->SceneObjectRef(), m_timeDestroy);
}

// Also the listener for the hero's hit-point event. It takes none of the posted values and reads
// this fighter's own attributes, so the bar of another fighter is not set to the hero's numbers.
void TakeDamageEffect::UpdateHpBar() {
    platform::Image* fill = m_imageHpFill.Get();
    LiveAttributes* attributes = m_cComp && m_cComp->attributes ? m_cComp->attributes.Get() : nullptr;
    if (!fill || !attributes) return;
    fill->SetFillAmount(CharacterHpPost::Ratio(attributes->totalHP.Value(), attributes->remainingHP));
}

platform::Renderer* TakeDamageEffect::FlashRenderer() const {
    return m_cComp ? m_cComp->renderer.Get() : nullptr;
}

void TakeDamageEffect::FillPhaseEffect() {
    using platform::ShaderValueBlock;
    // A second hit during a flash must stop the old tween first, or two tweens would write the
    // same fill phase.
    if (m_tweenerFillPhase.IsActive()) m_tweenerFillPhase.Kill();
    // Held as a Ref and checked on each write, so the tween can go on without a renderer.
    platform::Ref<platform::Renderer> renderer = FlashRenderer();
    auto write = [this, renderer](float phase) {
        m_matBlock.SetFloat(ShaderValueBlock::kFillPhase, phase);
        if (platform::Renderer* r = renderer.Get()) r->SetPropertyBlock(m_matBlock);
    };
    // Has to come before the tween is made: the tween reads its start value from the block, so
    // this makes it run from m_maxFillPhase down to 0.
    write(m_maxFillPhase);
    m_tweenerFillPhase =
        platform::Tweens::To([this] { return m_matBlock.GetFloat(ShaderValueBlock::kFillPhase); }, write, 0,
                             m_durationFillPhase, this)
            .OnComplete([this] { m_tweenerFillPhase = {}; });
}

void TakeDamageEffect::ShakeIfCrit(const DamageResult& result) {
    if (!result.hasCrit) return;
    if (platform::CameraController2D* camera = platform::CameraController2D::Main())
        camera->Shaker().Shake(kShakeOnCrit);
}
