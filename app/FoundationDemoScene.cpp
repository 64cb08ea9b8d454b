#include "app/FoundationDemoScene.h"

#include <string>

#include "foundation/popup/PopupResources.h"
#include "foundation/popup/PopupTemplate.h"
#include "foundation/popup/extensions/MessagePopups.h"
#include "foundation/popup/extensions/PopupYesNo.h"
#include "foundation/popup/extensions/ToastMultiple.h"
#include "foundation/scene/ActionWhenSceneTransitionEnd.h"
#include "foundation/scene/SceneTransitioner.h"
#include "foundation/ui/groupbutton/ElementButton.h"
#include "foundation/ui/groupbutton/GroupButton.h"
#include "foundation/ui/tabs/TabManager.h"
#include "foundation/ui/widgets/DisplayStarUseChild.h"
#include "foundation/ui/widgets/GreyEffect.h"
#include "foundation/ui/widgets/TextTimeRemaining.h"
#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"
#include "storage/language/LanguageGroup.h"

namespace thornvale {

using namespace platform;
using Kovalt::GroupButton::ElementButton;
using Kovalt::Language::LanguageGroup;
using Kovalt::PopupExtensions::PopupAskYesNo::PopupYesNo;
using Kovalt::PopupExtensions::Toast::ToastMultiple;
using Kovalt::PopupSystem::PopupLayout;
using Kovalt::PopupSystem::PopupResources;
using Kovalt::PopupSystem::PopupTemplate;

namespace {

constexpr const char* kDemoPopup = "popup foundation demo";
constexpr Color kGold{0.93f, 0.78f, 0.42f, 1};
constexpr Color kText{0.88f, 0.90f, 0.95f, 1};
constexpr Color kMuted{0.62f, 0.66f, 0.74f, 1};

void Toast(const std::string& text) {
    ToastMultiple::TryShow(text);
}

void Transition(const std::string& scene) {
    SceneTransitioner& panel = SceneTransitioner::Instance();
    panel.LoadSceneAsync(scene);
    panel.SetHint();
}

void Ask() {
    PopupYesNo* ask = PopupYesNo::Instance();
    if (!ask) return;
    ask->Show(
        "Load the next scene through the loading panel?", [] { Transition(kFoundationDemoNextScene); },
        [] { Toast("No: the question closed and the demo stays here"); });
}

// Drives the demo on real time, as a player would: the popup, the toasts, the question, and the
// answer when nobody gave one.
class FoundationDemo : public Component {
public:
    float m_answerAfter = 2.7f;

    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        co_await RealSeconds(0.2f);
        PopupResources::Instance().OpenPopupForce(kDemoPopup);
        co_await RealSeconds(0.6f);
        Toast("The popup came from the popup registry");
        co_await RealSeconds(0.4f);
        Ask();
        co_await RealSeconds(0.4f);
        ToastMultiple::TryShow_L("thanh toan thanh cong", LanguageGroup::UI);
        co_await RealSeconds(0.4f);
        Toast("Toasts stack: the older ones slide up");
        co_await RealSeconds(m_answerAfter - 2.0f);
        PopupYesNo* ask = PopupYesNo::Instance();
        if (ask && ask->MessageShowing()) ask->ButtonYes_OnClick();
    }
};

void RegisterDemoSprites(World& world) {
    auto& sprites = world.Service<SpriteLibrary>();
    const Color colours[] = {
        {0.30f, 0.32f, 0.38f, 1}, kGold, {0.95f, 0.45f, 0.30f, 1}, {0.70f, 0.45f, 0.95f, 1}};
    for (int i = 0; i < 4; ++i) {
        SpriteInfo star;
        star.name = "demo star " + std::to_string(i);
        star.color = colours[i];
        star.shape = PlaceholderShape::Diamond;
        sprites.Register(star);
    }
}

ElementButton* AddTabButton(RectTransform& parent, const std::string& name, Vec2 position,
                            const std::string& text) {
    auto* image = ui::AddImage(&parent, name, ui::Place::At(ui::Anchor::Top, position, {300, 76}), {}, kGold);
    auto* button = image->GetGameObject().AddComponent<ElementButton>();
    button->targetGraphic = image;
    button->colors.normalColor = {0.38f, 0.40f, 0.46f, 1};
    button->colors.highlightedColor = {1, 1, 1, 1};
    button->colors.pressedColor = {0.8f, 0.8f, 0.8f, 1};
    auto* label = ui::AddLabel(image, "Text", ui::Place::Fill(6), text, 34, TextAnchor::MiddleCenter,
                               {0.08f, 0.08f, 0.10f, 1});
    label->raycastTarget = false;
    return button;
}

void BuildDemoPopup(PopupTemplate::Frame& frame) {
    RectTransform& panel = frame.panel;
    ui::AddLabel(&panel, "Title", ui::Place::StretchTop(90, -24, 40), "Popup Foundation Demo", 52,
                 TextAnchor::MiddleCenter, kGold);

    // Two tabs, driven by their own group of buttons; the link on creation is given in capitals.
    auto* tabs = ui::AddRect(&panel, "Tabs", ui::Place::StretchTop(90, -126, 0));
    auto* group = tabs->GetGameObject().AddComponent<Kovalt::GroupButton::GroupButton>();
    ElementButton* starsButton = AddTabButton(*tabs, "Tab Stars", {-160, 0}, "Stars");
    ElementButton* timersButton = AddTabButton(*tabs, "Tab Countdowns", {160, 0}, "Countdowns");

    auto* stars = ui::AddRect(&panel, "Page Stars", ui::Place::Fill(Padding{40, 40, 230, 60}));
    auto* row = ui::AddRect(stars, "Star Row", ui::Place::At(ui::Anchor::Top, {0, -30}, {560, 100}));
    auto* display = row->GetGameObject().AddComponent<UI::DisplayStarUseChild>();
    for (int i = 0; i < 4; ++i) display->m_spriteLevels.push_back("demo star " + std::to_string(i));
    for (int i = 0; i < 5; ++i)
        display->m_listStarImage.push_back(
            ui::AddImage(row, "Star " + std::to_string(i),
                         ui::Place::At(ui::Anchor::Left, {50.0f + 115.0f * i, 0}, {90, 90})));
    display->SetStar(7);
    ui::AddLabel(stars, "Caption", ui::Place::At(ui::Anchor::Top, {0, -150}, {900, 60}),
                 "7 stars on a row of five: two of level 2, three of level 1", 30, TextAnchor::MiddleCenter,
                 kMuted);
    auto* locked = ui::AddButton(stars, "Button Locked", ui::Place::At(ui::Anchor::Top, {0, -250}, {360, 90}),
                                 "Claim", {}, {0.25f, 0.55f, 0.35f, 1}, 36);
    auto* grey = locked->GetGameObject().AddComponent<UI::GreyEffect>();
    grey->m_button = locked;
    grey->m_listImage.push_back(locked->GetImage());
    grey->m_listText.push_back(locked->GetGameObject().Find("Text")->GetComponent<Label>());
    grey->SetIsGrey(true);

    auto* timers = ui::AddRect(&panel, "Page Countdowns", ui::Place::Fill(Padding{40, 40, 230, 60}));
    auto countdown = [&](const std::string& name, float y, UI::TextTimeRemaining::Type type,
                         const std::string& caption) {
        ui::AddLabel(timers, name + " Caption", ui::Place::At(ui::Anchor::Top, {0, y}, {900, 50}), caption,
                     30, TextAnchor::MiddleCenter, kMuted);
        auto* label = ui::AddLabel(timers, name, ui::Place::At(ui::Anchor::Top, {0, y - 60}, {900, 70}), "",
                                   54, TextAnchor::MiddleCenter, kText);
        label->GetGameObject().AddComponent<UI::TextTimeRemaining>()->m_type = type;
    };
    countdown("Day", -20, UI::TextTimeRemaining::Type::Day, "Until midnight");
    countdown("Week", -170, UI::TextTimeRemaining::Type::Week, "Until Monday");
    timers->GetGameObject().SetActive(false);

    auto* manager = panel.GetGameObject().AddComponent<Kovalt::TabSystem::TabManager>();
    manager->m_groupTabButton = group;
    manager->m_openLinkOnAwake = "Stars";
    manager->m_listTab.push_back({"stars", starsButton, &stars->GetGameObject(), nullptr});
    manager->m_listTab.push_back({"countdowns", timersButton, &timers->GetGameObject(), nullptr});

    Ref<Kovalt::PopupSystem::Popup> popup = &frame.popup;
    auto* close =
        ui::AddButton(&panel, "Button Close", ui::Place::At(ui::Anchor::TopRight, {-18, -18}, {72, 72}), "X",
                      {}, {0.50f, 0.24f, 0.22f, 1}, 36);
    close->onClick.AddPersistentListener([popup] {
        if (popup) popup->Close();
    });
}

void AddCamera(World& world, Color background) {
    auto* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = background;
}

// The scene's own screen: a backdrop, a title, a line of text and a row of buttons.
RectTransform* AddScreen(World& world, const std::string& title, const std::string& line, Color top) {
    auto* canvas = ui::AddCanvas(world, "Demo Canvas");
    auto* rect = dynamic_cast<RectTransform*>(&canvas->GetTransform());
    ui::AddImage(canvas, "Backdrop", ui::Place::Fill(), {}, {0.07f, 0.08f, 0.11f, 1});
    ui::AddImage(canvas, "Band", ui::Place::StretchTop(220), {}, top);
    ui::AddLabel(canvas, "Title", ui::Place::StretchTop(120, -40, 80), title, 64, TextAnchor::MiddleLeft,
                 kGold);
    ui::AddLabel(canvas, "Line", ui::Place::StretchTop(60, -150, 80), line, 32, TextAnchor::MiddleLeft,
                 kMuted);
    return rect;
}

Button* AddDemoButton(RectTransform& screen, int index, const std::string& text) {
    return ui::AddButton(&screen, "Button " + text,
                         ui::Place::At(ui::Anchor::Bottom, {-540.0f + 360.0f * index, 200}, {320, 96}), text,
                         {}, {0.22f, 0.30f, 0.45f, 1}, 34);
}

void BuildDemoScene(World& world) {
    AddCamera(world, {0.07f, 0.08f, 0.11f, 1});
    RegisterDemoSprites(world);
    Kovalt::PopupExtensions::CreateMessagePopups(world);
    RectTransform* screen =
        AddScreen(world, "Foundation demo",
                  "Popups, a yes/no question, toasts and a scene transition (developer scene)",
                  {0.12f, 0.15f, 0.22f, 1});
    AddDemoButton(*screen, 0, "Popup")->onClick.AddListener([] {
        PopupResources::Instance().OpenPopupForce(kDemoPopup);
    });
    AddDemoButton(*screen, 1, "Question")->onClick.AddListener(Ask);
    AddDemoButton(*screen, 2, "Toast")->onClick.AddListener([] { Toast("A toast"); });
    AddDemoButton(*screen, 3, "Transition")->onClick.AddListener([] {
        Transition(kFoundationDemoNextScene);
    });
    world.CreateGameObject("Foundation Demo")->AddComponent<FoundationDemo>();
}

void BuildNextScene(World& world) {
    AddCamera(world, {0.06f, 0.09f, 0.08f, 1});
    Kovalt::PopupExtensions::CreateMessagePopups(world);
    RectTransform* screen = AddScreen(world, "Arrived", "This scene was loaded behind the loading panel",
                                      {0.10f, 0.20f, 0.16f, 1});
    AddDemoButton(*screen, 1, "Back")->onClick.AddListener([] { Transition(kFoundationDemoScene); });
    AddDemoButton(*screen, 2, "Toast")->onClick.AddListener([] { Toast("A toast in the second scene"); });
    auto* arrival = world.CreateGameObject("Arrival")->AddComponent<ActionWhenSceneTransitionEnd>();
    arrival->m_action.AddPersistentListener(
        [] { Toast("Transition end: the panel closed over the new scene"); });
}

}  // namespace

void RegisterFoundationDemoScenes(World& world) {
    PopupLayout layout;
    layout.panelSize = {1200, 720};
    PopupTemplate::Register(world, kDemoPopup, BuildDemoPopup, layout);
    world.Scenes().Register(kFoundationDemoScene, [](World& w, Scene&) { BuildDemoScene(w); });
    world.Scenes().Register(kFoundationDemoNextScene, [](World& w, Scene&) { BuildNextScene(w); });
}

}  // namespace thornvale
