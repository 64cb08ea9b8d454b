#pragma once
// Makes the hero of the selected character when the battle scene starts: from its template, with
// its stats, level and skills from the player's progress, the passive items chosen for the level, and
// the HUD bound to it. The hero stays hidden (scale 0) and kinematic until the scene transition has
// ended (at once when the scene started without one); half a second of real time later it is put on
// the ground under x = 0, becomes the camera's target, grows in with a puff and a sound.
//
// The transition listener and the timer hold the hero and the spawner weakly: a hero gone meanwhile
// is simply not shown. With --developer, Ctrl+S makes a further hero and Ctrl+K drops the current one
// again at the spawn point.

#include <cstdint>
#include <string>

#include "battle/hero/CharacterComponents.h"
#include "battle/hud/CharacterInputUIManager.h"
#include "platform/animation/ParticleSystem.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CharacterSpawner : public platform::Component {
public:
    static constexpr const char* kSkillNotFound = "<color=red>Không tìm thấy skill behaviour: {0}</color>";

    float m_delaySpawnWhenStart = 0.5f;  // seconds of real time
    uint32_t m_whatIsGround = 0;
    platform::Ref<platform::ParticleSystem> m_effectSpawn;
    float m_scaleDuration = 0.15f;
    float m_scaleDelay = 0;
    platform::Vec2 m_cameraOffset{};
    std::string m_soundSFX;
    platform::Ref<CharacterInputUIManager> m_characterInputUIManager;

    CharacterComponents* GetCharacterJustSpawn() const { return m_cCompJustSpawn.Get(); }
    // Builds the selected character's hero; none (logged) without a selected character, its template
    // or its bundle.
    CharacterComponents* CreateCharacterSelected();
    void SetActiveCharacterSkill(CharacterComponents& hero);
    void UseItemBattlePassive(LiveAttributes& attributes);
    void ApplySpawnEffect(CharacterComponents& hero);
    // On the ground under x = 0 (a ray down from (0, 50), 100 long), raised by half the body's height;
    // (0, half the height) without ground.
    platform::Vec2 FindPositionSpawn(const CharacterComponents& hero) const;
    void SetCameraTarget(platform::Transform& target);

    void Start() override;
    void Update() override;

private:
    void ShowAfterDelay(CharacterComponents& hero);

    platform::Ref<CharacterComponents> m_cCompJustSpawn;
    bool m_warnedCamera = false;
};
