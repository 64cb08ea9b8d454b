#include "app/IntroScene.h"

#include <exception>
#include <string>

#include "platform/audio/SoundManager.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "progress/character/CharacterDI.h"
#include "progress/energy/EnergyManager.h"
#include "progress/settings/SettingDI.h"
#include "progress/timeonline/TimeOnlineManager.h"
#include "storage/language/ElementLanguage.h"
#include "storage/language/LanguageManager.h"
#include "storage/savegame/SaveGame.h"
#include "storage/security/PasswordManager.h"

namespace thornvale {

namespace {

// The character every new player starts with.
constexpr const char* kFirstCharacter = "vuro";

// The player's progress as every later scene expects it: the save game logged in, the first character
// owned and selected, the stored language, volumes and frame rate applied, and the energy clock and the
// clock of the time online (with the daily rollover) running.
void StartPlayerProgress(platform::World& world) {
    using Kovalt::SaveGame::SaveGame;
    try {
        if (!SaveGame::Login("guest", Code::DataSystem::PasswordManager::GetSaveGamePassword())) {
            platform::Log::Error("The save game cannot be opened; the player's progress is not loaded");
            return;
        }
        if (!CharacterDI::IsCharacterUnlocked(kFirstCharacter)) CharacterDI::UnlockCharacter(kFirstCharacter);
        if (!CharacterDI::GetCharacterIDSelected()) CharacterDI::SelectedCharacter(kFirstCharacter);
        SettingDI::LoadSettingLanguage();
        SettingDI::LoadSettingSound(platform::SoundManager::Instance().Mixer());
        SettingDI::LoadSettingFPS();
        // It makes up for the time the game was closed and logs the energy once it wakes up.
        world.CreateGameObject("Energy Manager")->AddComponent<EnergyManager>();
        // A first start on a new day starts the day's missions, wheel spins and shop records at once.
        world.CreateGameObject("Time Online Manager")->AddComponent<TimeOnlineManager>();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("The player's progress could not be started: ") + e.what());
    }
}

}  // namespace

void RegisterIntroScene(platform::World& world, IntroOptions options) {
    using namespace platform;
    world.Scenes().Register("Intro", [options](World& w, Scene&) {
        StartPlayerProgress(w);
        // A language chosen on the command line wins over the stored one for this run; a language the
        // database does not offer is logged and the current one stays.
        auto& language = Kovalt::Language::LanguageManager::Instance();
        if (!options.language.empty() && options.language != language.CurrentLanguage())
            language.ChangeLanguage(options.language);

        auto* cam = w.CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        auto* camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0.08f, 0.10f, 0.14f, 1};

        auto* ground = w.CreateGameObject("Ground");
        ground->GetTransform().SetPosition({0, -3.4f, 0});
        auto* gs = ground->AddComponent<SpriteRenderer>();
        gs->size = {18, 1.2f};
        gs->color = {0.22f, 0.34f, 0.20f, 1};
        gs->sortingLayerName = "Ground";

        auto* hero = w.CreateGameObject("vuro");
        hero->GetTransform().SetPosition({-3, -2.1f, 0});
        auto* hs = hero->AddComponent<SpriteRenderer>();
        hs->sprite = "vuro";
        hs->size = {1.3f, 1.3f};
        hs->sortingLayerName = "Character";

        auto* title = w.CreateGameObject("Title");
        title->GetTransform().SetPosition({0, 1.6f, 0});
        auto* tt = title->AddComponent<TextRenderer>();
        tt->text = "Thornvale";
        tt->characterSize = 1.4f;
        tt->bold = true;
        tt->color = {0.96f, 0.86f, 0.55f, 1};
        tt->sortingLayerName = "UI";

        // The subtitle is an interface text, translated: just under the title, over the world.
        auto* canvas = ui::AddCanvas(w, "Intro Canvas");
        auto* subtitle =
            ui::AddLabel(canvas, "Subtitle", ui::Place::At(ui::Anchor::Center, {0, 22}, {1700, 70}), "", 40,
                         TextAnchor::MiddleCenter, {0.85f, 0.88f, 0.92f, 1});
        subtitle->GetGameObject().AddComponent<Kovalt::Language::ElementLanguage>()->m_key = "loi gioi thieu";
    });
}

}  // namespace thornvale
