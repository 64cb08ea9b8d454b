/*
 * Builds a playable battle scene in code: ground, a shooting turret, a hero with controls,
 * repeating monster waves and hit point labels. Register stores the templates, the sound and the
 * scene under their names; the scene's builder then registers the monsters and runs BuildScene.
 * Once it runs, SandboxWaves feeds the monster spawner and waits until LivingMonsters is empty,
 * while SandboxTurret picks its targets from the same list, so the meaning of "living" there
 * decides both the shots and the rounds.
 */
#include "battle/sandbox/BattleSandboxScene.h"

#include <cmath>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "battle/bullet/NormalBullet.h"
#include "battle/hero/vuro/VuroTemplate.h"
#include "battle/hud/BattleControls.h"
#include "battle/live/BattleLayers.h"
#include "battle/live/DamageExtension.h"
#include "battle/live/DamageableBase.h"
#include "battle/live/DealDamageWhenTouch.h"
#include "battle/sandbox/SandboxFeedback.h"
#include "battle/sandbox/TestMonster.h"
#include "battle/spawner/CharacterSpawner.h"
#include "battle/spawner/MonsterSpawner.h"
#include "battle/wave/AdventureBattleDI.h"
#include "foundation/behaviours/EventStateNode.h"
#include "platform/ai/StateMachine.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/audio/SoundManager.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraController2D.h"
#include "platform/camera/CameraNumericBounds.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteLibrary.h"
#include "progress/character/CharacterDI.h"
#include "storage/savegame/SaveGame.h"
#include "storage/security/PasswordManager.h"

namespace BattleSandbox {

using namespace platform;

namespace {

// Register stores the templates under these names and the scene loads them by the same names, so
// both sides follow a change made here.
constexpr const char* kBulletTemplate = "Bullet/sandbox bullet";
constexpr const char* kEffectGround = "Effect/sandbox spawn ground";
constexpr const char* kEffectAir = "Effect/sandbox spawn air";
constexpr const char* kHeroSound = "sandbox hero spawn";
constexpr const char* kFirstCharacter = "vuro";
constexpr const char* kBossId = "boss rung";
constexpr float kBossX = 5;

// The living monsters of the scene.
std::vector<LiveComponents*> LivingMonsters(World& world) {
    // The pointers are plain ones, valid only while the fighters exist, so callers use the list at
    // once and do not keep it across a wait.
    std::vector<LiveComponents*> out;
    for (LiveComponents* c : world.FindObjectsOfType<LiveComponents>()) {
        LiveInfo* info = c->info.Get();
        LiveAttributes* attributes = c->attributes.Get();
        // Hit points reach 0 in the damage formula, while the status changes only in LiveInfo.
        // Testing both leaves out a monster that is out of hit points but not yet marked as
        // killed.
        if (info && info->type != LiveObjectType::Character && info->Status() == LiveStatus::Live &&
            attributes && attributes->remainingHP > 0)
            out.push_back(c);
    }
    return out;
}

Vec3 BodyCentre(const LiveComponents& c) {
    // Without a body bound the root's own position stands in for the centre.
    return c.bodyBound ? c.bodyBound->Position() : c.GetTransform().Position();
}

// Shoots a bullet at the nearest living monster every m_interval seconds.
class SandboxTurret : public Component {
public:
    float m_interval = 0.3f;
    // Local to the turret: standing unturned at (-4, 1), it shoots from (-3.4, 1.4).
    Vec3 m_muzzle{0.6f, 0.4f, 0};

    void Start() override { StartRoutine(Fire()); }

private:
    Routine Fire() {
        while (true) {
            // Waiting first puts the first shot one interval after Start; a turn without a target
            // costs a full interval as well.
            co_await Seconds(m_interval);
            Shoot();
        }
    }

    void Shoot() {
        auto* self = GetGameObject().GetComponent<LiveComponents>();
        Template* bullet = GetWorld().GetResources().Load(kBulletTemplate);
        if (!self || !bullet) return;
        Vec3 from = GetTransform().TransformPoint(m_muzzle);
        LiveComponents* target = nullptr;
        // Infinity lets the first grown monster win whatever its distance; at equal distances the
        // one found first stays.
        float best = Mathf::Infinity;
        for (LiveComponents* monster : LivingMonsters(GetWorld())) {
            float d = Vec3::Distance(BodyCentre(*monster), from);
            // Still growing in: not worth a bullet yet.
            if (monster->GetTransform().LocalScale().x < 0.8f || d >= best) continue;
            best = d;
            target = monster;
        }
        if (!target) return;
        GameObject* shot = GetWorld().Instantiate(*bullet);
        // NextShot runs only once a bullet exists, so turns without a target do not use up a kind
        // of damage.
        if (auto* normal = shot ? shot->GetComponent<NormalBullet>() : nullptr)
            normal->Shoot(NextShot(*self), from, BodyCentre(*target) - from);
    }

    // The shots take turns through every kind of damage, so that each kind of number shows.
    DamageInfo NextShot(LiveComponents& self) {
        LiveAttributes* attributes = self.attributes.Get();
        // Without stats both amounts are 0, and the formula leaves an amount of 0 at 0.
        const float p = attributes ? attributes->physic_damage.Value() : 0;
        const float m = attributes ? attributes->magic_damage.Value() : 0;
        // Starts with explicit zeros so that each case below fills in only its own amount; the
        // overload without amounts would put in both of the turret's damages.
        DamageInfo info = DamageExtension::GenerateDamageInfo(&GetGameObject(), attributes, 0, 0);
        // Off by default for the plain shots. Since notCrit wins over definitelyCrit, the critical
        // cases must clear it as well as set the other flag.
        info.notCrit = true;
        // Shots 0 to 4 are physical, magic, critical physical, critical magic and true damage;
        // shot 5 is physical again.
        switch (shots_++ % 5) {
            case 0:
                info.physicDamage = p;
                break;
            case 1:
                info.magicDamage = m;
                break;
            case 2:
                // With the turret's 20 physical damage and 0.5 critical damage, a target without
                // defences or reduction takes 20 x 1.5 = 30.
                info.physicDamage = p;
                info.notCrit = false;
                info.definitelyCrit = true;
                break;
            case 3:
                info.magicDamage = m;
                info.notCrit = false;
                info.definitelyCrit = true;
                break;
            default:
                // Gives 20 x 0.6 = 12 while the physical and magic amounts stay 0, so the hit
                // carries true damage alone.
                info.trueDamage = p * 0.6f;
                break;
        }
        return info;
    }

    int shots_ = 0;
};

// Feeds the spawner the first turn of chapter 0, level 0, and again once it is cleared; every second
// round a boss comes along (and the battle camera widens the view while it lives).
class SandboxWaves : public Component {
public:
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        // Read once before the loop, so each round replays the same turn. An empty stage list
        // makes at(0) throw here, before anything is spawned.
        const std::vector<StageData> stages = AdventureBattleDI::GetListStage(0, 0, 0);
        const TurnData turn = stages.at(0).GetTurnData(0);
        for (int round = 0;; ++round) {
            std::vector<RoutineHandle> entries;
            for (const auto& entry : turn.listEnemyData()) {
                // Asked for again at each entry, because a wait lies between them and the spawner
                // may be gone by then.
                if (MonsterSpawner* spawner = MonsterSpawner::Instance())
                    entries.push_back(spawner->SpawnFromEnemyData(kDoorLeftX, kDoorRightX, entry));
                // Staggers the entries: the first starts at once, the second 0.1 seconds later,
                // the third after 0.2.
                co_await Seconds(0.1f);
            }
            // Rounds count from 0, so the boss comes in rounds 1, 3, 5 and so on.
            if (round % 2 == 1)
                if (MonsterSpawner* spawner = MonsterSpawner::Instance()) spawner->Spawn(kBossX, kBossId, 1);
            // Each entry must finish spawning before the scene is tested for living monsters;
            // otherwise a gap between two spawns would pass for a cleared round.
            for (auto& entry : entries) co_await entry;
            while (!LivingMonsters(GetWorld()).empty()) co_await Seconds(0.3f);
            // A short pause between the last death and the next round.
            co_await Seconds(1.5f);
        }
    }
};

// A line of hit points over every fighter, kept beside the fighters rather than under them so that
// it never turns with them.
class SandboxHpLabels : public Component {
public:
    void LateUpdate() override {
        for (LiveComponents* fighter : GetWorld().FindObjectsOfType<LiveComponents>()) {
            // For a fighter not seen before, this creates an empty entry, whose missing text makes
            // the block below build the label.
            auto& label = labels_[fighter->InstanceId()];
            // Also true when the text object was destroyed while its fighter lives, in which case
            // a new one is made.
            if (!label.label) {
                GameObject* go = GetWorld().CreateGameObject("HP " + fighter->GetGameObject().Name());
                auto* text = go->AddComponent<TextRenderer>();
                text->characterSize = 0.5f;
                text->bold = true;
                text->sortingLayerName = "UI";
                label = {fighter, text};
            }
        }
        // Goes through the labels, not the fighters found above, because a destroyed fighter is no
        // longer found and its label would otherwise stay on screen.
        for (auto it = labels_.begin(); it != labels_.end();) {
            LiveComponents* fighter = it->second.fighter.Get();
            TextRenderer* text = it->second.label.Get();
            if (!fighter || !text) {
                if (text) GetWorld().Destroy(text->GetGameObject());
                // erase returns the next entry, so the loop advances by itself only for labels
                // that are kept.
                it = labels_.erase(it);
                continue;
            }
            LiveAttributes* attributes = fighter->attributes.Get();
            float hp = attributes ? attributes->remainingHP : 0;
            float total = attributes ? attributes->totalHP.Value() : 0;
            // Rounded up so that a fighter with 0.3 hit points left shows 1, and 0 appears only
            // when none remain.
            text->text = std::to_string(static_cast<int>(std::ceil(hp))) + " / " +
                         std::to_string(static_cast<int>(std::ceil(total)));
            text->color = hp > 0 ? Color{0.95f, 0.95f, 0.85f, 1} : Color{0.9f, 0.35f, 0.3f, 1};
            // Half the body's height in world units. The turret's 2 units at scale 1 give 1, and
            // the label sits 0.7 above that. The absolute value keeps the label on top when the
            // scale is negative.
            float top = fighter->bodyBound ? fighter->bodyBound->Size().y * 0.5f *
                                                 Mathf::Abs(fighter->GetTransform().LossyScale().y)
                                           : 1.0f;
            // Above the fighter's bar.
            text->GetTransform().SetPosition(BodyCentre(*fighter) + Vec3{0, top + 0.7f, 0});
            ++it;
        }
    }

private:
    // Both links are weak, so either object may be destroyed elsewhere and simply reads as empty
    // in the next LateUpdate.
    struct Label {
        Ref<LiveComponents> fighter;
        Ref<TextRenderer> label;
    };
    std::map<uint64_t, Label> labels_;
};

void BuildBullet(GameObject& root) {
    root.SetLayer(BattleLayers::CharacterAttack);
    auto* body = root.AddComponent<Rigidbody2D>();
    // A kinematic body is not moved by gravity or collisions, which leaves the flight to the
    // bullet's own code.
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* trigger = root.AddComponent<CircleCollider2D>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(0.15f);
    auto* sprite = root.AddComponent<SpriteRenderer>();
    sprite->sprite = "sandbox bullet";
    sprite->size = {0.45f, 0.2f};
    sprite->color = {0.55f, 0.95f, 1, 1};
    sprite->sortingLayerName = "Effect";

    // A child of the bullet, so each bullet made from the template has a spark of its own.
    GameObject* spark = root.GetWorld().CreateGameObject("Spark", &root);
    auto* effect = spark->AddComponent<ParticleSystem>();
    // With playOnAwake off the spark stays quiet when the bullet appears and is left for the
    // touch.
    SetUpBurst(*effect, {.count = 10,
                         .duration = 0.4f,
                         .lifetime = 0.3f,
                         .speed = 3,
                         .size = 0.12f,
                         .color = {1, 0.75f, 0.3f, 1},
                         .playOnAwake = false});

    // Added after the parts it refers to, since its fields take the pointers made above.
    auto* bullet = root.AddComponent<NormalBullet>();
    bullet->m_speed = 9;
    bullet->m_renderer = sprite;
    bullet->m_body = body;
    bullet->m_effectOnTouch = effect;
    bullet->m_sfx = "hit";
}

// Shared by the monsters' ground and air effects and the hero's puff, which differ only in colour
// and angle. Whether it plays on waking is left to the defaults, so a caller that needs silence
// switches it off afterwards, as BuildHero does.
void BuildSpawnEffect(GameObject& root, Color color, float angle) {
    SetUpBurst(*root.AddComponent<ParticleSystem>(), {.count = 24,
                                                      .duration = 0.6f,
                                                      .lifetime = 0.6f,
                                                      .speed = 2.5f,
                                                      .size = 0.18f,
                                                      .endSizeMultiplier = 0.2f,
                                                      .color = color,
                                                      .radius = 0.5f,
                                                      .angle = angle});
}

GameObject* BuildTurret(World& world) {
    GameObject* root = world.CreateGameObject("Turret");
    root->SetLayer(BattleLayers::Character);
    // The body is 2 units high around y = 1, so its feet stand at y = 0, the top of the ground.
    root->GetTransform().SetPosition({-4, 1, 0});

    auto* info = root->AddComponent<LiveInfo>();
    info->id = "turret";
    // As a Character the turret stays out of LivingMonsters: it never aims at itself, and the
    // waves do not wait for its death.
    info->type = LiveObjectType::Character;
    auto* attributes = root->AddComponent<LiveAttributes>();
    // Stats not listed are 0. With no critical rate a roll never succeeds, so only the shots
    // marked definitelyCrit are critical. The flag fills the remaining hit points to 5000.
    attributes->ImportFrom(
        {{"p_dmg", 20}, {"m_dmg", 16}, {"crit_dmg", 0.5f}, {"hp", 5000}, {"p_def", 2}, {"m_def", 2}}, true);
    auto* components = root->AddComponent<LiveComponents>();
    root->AddComponent<BoxCollider2D>()->SetSize({1, 2});

    GameObject* bound = world.CreateGameObject("Body Bound", root);
    // The object needs a RectTransform as its transform before a size can be set; bodyBound then
    // supplies the position and height that BodyCentre and the labels read.
    auto* rect = bound->UseTransform<RectTransform>();
    rect->SetSizeDelta({1, 2});
    auto* sprite = root->AddComponent<SpriteRenderer>();
    sprite->sprite = "sandbox turret";
    sprite->size = {1, 2};
    sprite->color = {0.55f, 0.62f, 0.75f, 1};
    sprite->sortingLayerName = "Character";

    auto* machine = root->AddComponent<StateMachine>();
    auto* guard = root->AddComponent<EventStateNode>();
    auto* damageable = root->AddComponent<DamageableBase>();
    // However many monsters touch the turret, at most one hit applies per half second of game
    // time.
    damageable->m_invulnerableTime = 0.5f;
    machine->AddState("Guard", guard);
    machine->AddAlwaysOnNode(*damageable);
    root->AddComponent<SandboxTurret>();

    // The bundle has to be filled in by hand: the shots, the thorns and the labels reach the stats
    // through it, not through the components beside it.
    components->info = info;
    components->bodyBound = rect;
    components->renderer = sprite;
    components->attributes = attributes;
    components->damageable = damageable;

    // Thorns in front of the turret, its own: they hurt monsters inside once a second.
    GameObject* thorns = world.CreateGameObject("Thorn Patch", root);
    // As a child of the turret, the patch finds the turret's bundle when it searches upwards for
    // its owner.
    thorns->SetLayer(BattleLayers::CharacterAttack);
    // Around (-0.5, 0.6) in the world, so the box 1.2 units high reaches from y = 0 to 1.2 and
    // rests on the ground.
    thorns->GetTransform().SetLocalPosition({3.5f, -0.4f, 0});
    auto* zone = thorns->AddComponent<BoxCollider2D>();
    zone->SetIsTrigger(true);
    zone->SetSize({2.2f, 1.2f});
    auto* look = thorns->AddComponent<SpriteRenderer>();
    look->sprite = "sandbox thorns";
    look->size = {2.2f, 1.2f};
    look->color = {0.75f, 0.25f, 0.35f, 0.45f};
    look->sortingLayerName = "Ground";
    auto* hurt = thorns->AddComponent<DealDamageWhenTouchPerSecond>();
    // Each hit asks for 20 x 0.5 = 10 physical damage. The magic ratio keeps its default of 0.
    hurt->m_ratioPhysicDamage = 0.5f;
    hurt->m_dealDamagePerSeconds = 1;
    // Without this link the routine has no trigger to switch, and a monster would be hurt only
    // when it walks in.
    hurt->m_collider = zone;
    return root;
}

// Plain shapes tinted by their renderers, without the placeholders' labels.
void RegisterSprites(World& world) {
    world.Service<SpriteLibrary>().RegisterPlainShapes({{"sandbox ground", PlaceholderShape::Box},
                                                        {"sandbox thorns", PlaceholderShape::Box},
                                                        {"sandbox turret", PlaceholderShape::RoundedBox},
                                                        {"sandbox bullet", PlaceholderShape::Circle}});
}

// The player's progress as the battle expects it when the scene starts without the title scene: the
// save game logged in and the first character owned and selected. False (logged) when the save game
// cannot be opened.
bool StartPlayerProgress() {
    using Kovalt::SaveGame::SaveGame;
    try {
        // Login is tried only when nobody is logged in, so a session opened earlier is kept.
        if (!SaveGame::IsLogged() &&
            !SaveGame::Login("guest", Code::DataSystem::PasswordManager::GetSaveGamePassword())) {
            Log::Error("The save game cannot be opened: the sandbox has no hero");
            return false;
        }
        // The unlock comes before the selection, and a character that is already selected is not
        // replaced.
        if (!CharacterDI::IsCharacterUnlocked(kFirstCharacter)) CharacterDI::UnlockCharacter(kFirstCharacter);
        if (!CharacterDI::GetCharacterIDSelected()) CharacterDI::SelectedCharacter(kFirstCharacter);
        return true;
    } catch (const std::exception& e) {
        // A failure while preparing the hero ends here as a logged false, so the rest of the scene
        // is still built.
        Log::Error(std::string("The sandbox's hero could not be made: ") + e.what());
        return false;
    }
}

// The hero, its camera and its controls; the hero grows in on the ground half a second in.
void BuildHero(World& world, Camera& camera) {
    auto* follow = camera.GetGameObject().AddComponent<CameraController2D>();
    follow->horizontalSmoothness = 0.2f;
    auto* bounds = camera.GetGameObject().AddComponent<CameraNumericBounds>();
    bounds->useLeftBoundary = bounds->useRightBoundary = true;
    // The ground reaches from -40 to 40, so these limits lie well inside its ends.
    bounds->leftBoundary = -20;
    bounds->rightBoundary = 20;

    // Built before the progress check, so the controls exist even when no hero can be made.
    BattleControls::Built controls = BattleControls::Build(world);
    if (!StartPlayerProgress()) return;

    GameObject* puff = world.CreateGameObject("Hero Spawn Puff");
    BuildSpawnEffect(*puff, {0.85f, 0.9f, 1, 1}, 60);
    auto* effect = puff->GetComponent<ParticleSystem>();
    // This puff is an object of the scene, not a template, so it would otherwise play as soon as
    // the scene starts instead of when the hero appears.
    effect->main.playOnAwake = false;

    auto* spawner = world.CreateGameObject("Character Spawner")->AddComponent<CharacterSpawner>();
    // The spawner takes a mask of layers, so the layer number is turned into its bit.
    spawner->m_whatIsGround = 1u << BattleLayers::Ground;
    spawner->m_effectSpawn = effect;
    spawner->m_cameraOffset = {0, 2.2f};
    spawner->m_soundSFX = kHeroSound;
    spawner->m_characterInputUIManager = controls.binder;
}

void BuildScene(World& world) {
    // Layers and sprites are set up before the objects that use them are made.
    BattleLayers::Apply(world);
    RegisterSprites(world);

    auto* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 5, -10});
    auto* camera = cam->AddComponent<Camera>();
    // The battle camera's own height without a boss: 20 world units.
    camera->orthographicSize = 10;
    camera->backgroundColor = {0.10f, 0.12f, 0.16f, 1};

    GameObject* ground = world.CreateGameObject("Ground");
    ground->SetLayer(BattleLayers::Ground);
    // 2 units high around y = -1, which puts the walking surface at y = 0.
    ground->GetTransform().SetPosition({0, -1, 0});
    ground->AddComponent<BoxCollider2D>()->SetSize({80, 2});
    auto* soil = ground->AddComponent<SpriteRenderer>();
    soil->sprite = "sandbox ground";
    soil->size = {80, 2};
    soil->color = {0.24f, 0.33f, 0.20f, 1};
    soil->sortingLayerName = "Ground";

    auto* spawner = world.CreateGameObject("Monster Spawner")->AddComponent<MonsterSpawner>();
    // Loaded while the scene is being built, so Register must already have stored both effects.
    // Flying and idle air monsters share one.
    spawner->m_listEffectSpawn = {{MoveType::Ground, world.GetResources().Load(kEffectGround)},
                                  {MoveType::Fly, world.GetResources().Load(kEffectAir)},
                                  {MoveType::IdleAir, world.GetResources().Load(kEffectAir)}};

    GameObject* turret = BuildTurret(world);
    BuildHero(world, *camera);
    world.CreateGameObject("Waves")->AddComponent<SandboxWaves>();
    world.CreateGameObject("Hit Points")->AddComponent<SandboxHpLabels>();
    // Comes last because it is handed the finished camera and turret.
    SandboxFeedback::Build(world, *cam, *turret);
}

}  // namespace

// Must run before the scene is loaded: BuildScene and the turret look up the templates by name.
void Register(World& world) {
    VuroTemplate::Register(world);
    world.Service<SoundManager>().RegisterEntry({kHeroSound, "hit", AudioGroup::SFX, 0.8f, 0.6f, false});
    SandboxFeedback::Register(world);
    world.GetResources().Register(kBulletTemplate, BuildBullet);
    world.GetResources().Register(kEffectGround, [](GameObject& root) {
        BuildSpawnEffect(root, {0.75f, 0.6f, 0.35f, 1}, 35);
    });
    world.GetResources().Register(kEffectAir, [](GameObject& root) {
        BuildSpawnEffect(root, {0.6f, 0.75f, 0.95f, 1}, 180);
    });
    // Only stores the builder; no scene object is made until the scene is loaded.
    world.Scenes().Register(kSceneName, [](World& w, Scene&) {
        // The monsters come from the game data, read when the scene is built.
        TestMonster::RegisterAll(w);
        BuildScene(w);
    });
}

}  // namespace BattleSandbox
