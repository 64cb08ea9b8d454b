/*
 * Builds the hero, hides it and shows it in a later step. Start gets it from
 * CreateCharacterSelected, which writes the stats, then the id and level, then sets up skills,
 * input UI and passive items. The show callback, run at once or at the transition's end, starts a
 * timer that leads to ApplySpawnEffect. If building fails, null comes back and Start stops there.
 * m_cCompJustSpawn keeps the current hero for the developer keys in Update, which call
 * ApplySpawnEffect without the wait.
 */
#include "battle/spawner/CharacterSpawner.h"

#include <map>
#include <optional>

#include "battle/items/UseItemBattlePassiveHelper.h"
#include "battle/skills/SkillStateNodeBase.h"
#include "foundation/scene/SceneTransitioner.h"
#include "foundation/utility/IEUtility.h"
#include "platform/audio/SoundManager.h"
#include "platform/camera/CameraController2D.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/services/Application.h"
#include "platform/tween/Tweens.h"
#include "progress/adventure/AdventureLevelDI.h"
#include "progress/character/CharacterDI.h"
#include "progress/character/CharacterLevelDI.h"
#include "progress/skill/CharacterSkillDI.h"
#include "progress/skill/CharacterSkillEquipDI.h"

using platform::Log;
using platform::Ref;
using platform::Vec2;

namespace {

// Without a body bound the half height is 0, so the root itself is placed on the ground.
float HalfHeight(const CharacterComponents& hero) {
    const platform::RectTransform* bound = hero.bodyBound.Get();
    return bound ? bound->Size().y / 2 : 0.0f;
}

void SetKinematic(CharacterComponents& hero, bool kinematic) {
    if (platform::Rigidbody2D* body = hero.body.Get())
        body->SetBodyType(kinematic ? platform::RigidbodyType2D::Kinematic
                                    : platform::RigidbodyType2D::Dynamic);
}

}  // namespace

// ---------------------------------------------------------------- scene start

void CharacterSpawner::Start() {
    CharacterComponents* hero = CreateCharacterSelected();
    m_cCompJustSpawn = hero;
    if (!hero) return;
    hero->GetTransform().SetLocalScale({0, 0, 0});
    // Kinematic keeps the hidden hero from falling while the transition still runs; the show
    // callback makes it Dynamic again.
    SetKinematic(*hero, true);

    Ref<CharacterSpawner> self = this;
    Ref<CharacterComponents> weakHero = hero;
    auto show = [self, weakHero] {
        CharacterSpawner* spawner = self.Get();
        CharacterComponents* h = weakHero.Get();
        // Either object may be gone by the time the transition ends, so both references are
        // resolved here and not when the callback is made.
        if (!spawner || !h) return;
        SetKinematic(*h, false);
        spawner->ShowAfterDelay(*h);
    };
    // A scene started without a transition (a developer scene, a test) shows its hero all the same.
    if (SceneTransitioner::HasInstance() && SceneTransitioner::Instance().IsTransitioning())
        SceneTransitioner::eventStatic().m_OnTransitionEnd += [show](const std::string&) { show(); };
    else
        show();
}

void CharacterSpawner::ShowAfterDelay(CharacterComponents& hero) {
    Ref<CharacterSpawner> self = this;
    Ref<CharacterComponents> weakHero = &hero;
    IEUtility::StartTimer(
        [self, weakHero] {
            // Resolved once more, since the delay is a second span in which the hero or the
            // spawner can disappear.
            CharacterSpawner* spawner = self.Get();
            CharacterComponents* h = weakHero.Get();
            if (spawner && h) spawner->ApplySpawnEffect(*h);
        },
        m_delaySpawnWhenStart, true);
}

// ---------------------------------------------------------------- building the hero

CharacterComponents* CharacterSpawner::CreateCharacterSelected() {
    const std::optional<std::string> id = CharacterDI::GetCharacterIDSelected();
    if (!id) {
        Log::Error("<color=red>No character is selected: no hero is made</color>", GetGameObject().Name());
        return nullptr;
    }
    platform::Template* look = CharacterDI::GetTemplateCharacterSelected();
    if (!look) {
        Log::Error("<color=red>No template for the character " + *id + "</color>", GetGameObject().Name());
        return nullptr;
    }
    platform::GameObject* root = GetWorld().Instantiate(*look);
    CharacterComponents* hero = root ? root->GetComponent<CharacterComponents>() : nullptr;
    if (!hero) {
        Log::Error("<color=red>The template of " + *id + " has no CharacterComponents</color>",
                   GetGameObject().Name());
        // A template without the component has already put an object into the world; it is removed
        // so that a failed build leaves nothing behind.
        if (root) GetWorld().Destroy(*root);
        return nullptr;
    }
    AttributeDictionary stats;
    for (const auto& [stat, value] : CharacterDI::GetCharacterAttribute(*id)) stats[stat] = value;
    hero->SetAttribute(stats);
    // The id has to be written before SetActiveCharacterSkill, which reads it back from the hero's
    // info to find the skills.
    if (LiveInfo* info = hero->info.Get()) {
        info->id = *id;
        info->m_level = static_cast<float>(CharacterLevelDI::GetLevel(*id));
    }
    SetActiveCharacterSkill(*hero);
    if (CharacterInputUIManager* ui = m_characterInputUIManager.Get()) ui->ApplyInputUIForCharacter(*hero);
    if (LiveAttributes* attributes = hero->attributes.Get()) UseItemBattlePassive(*attributes);
    return hero;
}

// Matches the unlocked skills of the progress with the skill nodes on the hero by id. A node that
// gets no match, or whose skill is not switched on, keeps its active flag as the template set it.
void CharacterSpawner::SetActiveCharacterSkill(CharacterComponents& hero) {
    const std::string characterID = hero.info ? hero.info->id : CharacterDI::GetCharacterIDSelectedOrEmpty();
    // A slotted skill's button is its saved slot, whatever its place in the list.
    std::map<std::string, int> slots;
    // emplace keeps the first slot when a skill id is listed twice.
    for (const StringIntPair& pair : CharacterSkillEquipDI::GetListSkillEquipped(characterID))
        slots.emplace(pair.key, pair.value);
    const std::vector<SkillStateNodeBase*> nodes = hero.GetGameObject().GetComponents<SkillStateNodeBase>();

    for (const CharacterSkillData& skill : CharacterSkillDI::GetListCharacterSkillDataUnlocked(characterID)) {
        const SkillUseWay useWay = skill.GetUseWay();
        // Skills of this use way need no node, so they are skipped before the search and log no
        // missing node.
        if (useWay == SkillUseWay::Unlock) continue;
        SkillStateNodeBase* node = nullptr;
        for (SkillStateNodeBase* n : nodes)
            if (n->m_skillID == skill.id) node = n;
        if (!node) {
            std::string line = kSkillNotFound;
            // The message must keep its "{0}" marker: without it find returns npos and replace
            // throws.
            line.replace(line.find("{0}"), 3, skill.id);
            Log::Error(line, GetGameObject().Name());
            continue;
        }
        auto slot = slots.find(skill.id);
        // The slot is written even when the skill stays off below, so an unslotted skill is marked
        // with -1.
        node->m_equipIndex = slot == slots.end() ? -1 : slot->second;
        // A proactive skill needs a slot and 0 is a valid one: slot 0 switches it on, -1 leaves it
        // off. Basic attack and passive skills do not depend on a slot.
        const bool on = useWay == SkillUseWay::BasicAttack || useWay == SkillUseWay::Passive ||
                        (useWay == SkillUseWay::Proactive && node->m_equipIndex >= 0);
        if (!on) continue;
        // Clearing first keeps keys from an earlier setup from hiding a parameter the current
        // level lacks.
        node->m_parameters.clear();
        for (const auto& [key, value] : skill.GetSkillLevelData().GetParameters())
            node->m_parameters[key] = value;
        // Parameters are read before activation, so the node does not become active with its
        // default values.
        node->UpdateParameters();
        node->SetActiveSkill(true);
        node->m_useWay = useWay;
    }
}

void CharacterSpawner::UseItemBattlePassive(LiveAttributes& attributes) {
    for (const std::string& id : AdventureLevelDI::GetListVatPhamBiDongDaChon())
        UseItemBattlePassiveHelper::Use(id, attributes);
}

// ---------------------------------------------------------------- showing the hero

void CharacterSpawner::ApplySpawnEffect(CharacterComponents& hero) {
    const Vec2 p = FindPositionSpawn(hero);
    hero.GetTransform().SetPosition({p.x, p.y, 0});
    // The body has been Dynamic since the transition ended, so speed gathered during the delay is
    // dropped before the hero appears.
    if (platform::Rigidbody2D* body = hero.body.Get()) body->SetVelocity({0, 0});
    SetCameraTarget(hero.GetTransform());
    // Needed for the developer keys, which can show a hero that is already full size; the tween
    // then grows from 0 again.
    hero.GetTransform().SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(hero.GetTransform(), 1.0f, m_scaleDuration).SetDelay(m_scaleDelay);
    if (platform::ParticleSystem* puff = m_effectSpawn.Get()) {
        // Taking the half height off again puts the puff at the feet: with ground at 2 and a half
        // height of 0.8 the root is at 2.8 and the puff at 2.
        puff->GetTransform().SetPosition({p.x, p.y - HalfHeight(hero), 0});
        puff->Play();
    }
    if (!m_soundSFX.empty()) platform::SoundManager::Instance().Play(m_soundSFX);
}

Vec2 CharacterSpawner::FindPositionSpawn(const CharacterComponents& hero) const {
    const platform::RaycastHit2D hit = platform::Physics2D::Raycast({0, 50}, {0, -1}, 100, m_whatIsGround);
    const Vec2 ground = hit ? hit.point : Vec2{0, 0};
    // The offset assumes a bound centred on the root: ground at -3 and a bound 1.6 high give y =
    // -2.2.
    return {ground.x, ground.y + HalfHeight(hero)};
}

void CharacterSpawner::SetCameraTarget(platform::Transform& target) {
    platform::CameraController2D* camera = platform::CameraController2D::Main(GetWorld());
    if (!camera) {
        // The flag is not reset, so showing heroes repeatedly without a camera logs a single
        // warning per spawner.
        if (!m_warnedCamera) Log::Warning("No camera controller to follow the hero", GetGameObject().Name());
        m_warnedCamera = true;
        return;
    }
    // Old targets go first, otherwise the camera would keep following an earlier hero along with
    // this one.
    camera->RemoveAllCameraTargets();
    camera->AddCameraTarget(&target, 1, 1, m_cameraOffset);
}

// ---------------------------------------------------------------- developer keys

void CharacterSpawner::Update() {
    if (!GetWorld().Service<platform::Application>().DeveloperMode()) return;
    auto& input = GetWorld().Service<platform::Input>();
    if (!input.GetKey(platform::Key::LeftCtrl) && !input.GetKey(platform::Key::RightCtrl)) return;
    if (input.GetKeyDown(platform::Key::S)) {
        if (CharacterComponents* hero = CreateCharacterSelected()) {
            // The new hero becomes the one Ctrl+K acts on; the previous one is not destroyed here.
            m_cCompJustSpawn = hero;
            hero->GetTransform().SetLocalScale({0, 0, 0});
            ApplySpawnEffect(*hero);
        }
    }
    if (input.GetKeyDown(platform::Key::K)) {
        if (CharacterComponents* hero = m_cCompJustSpawn.Get()) {
            // The key can be pressed while the hero still waits for the transition as Kinematic,
            // so the body is released first.
            SetKinematic(*hero, false);
            ApplySpawnEffect(*hero);
        }
    }
}
