/*
 * Builds two developer scenes and two popups in code and registers them by name with the world.
 * Each scene gets a camera, the message popups and a screen of buttons; the buttons open popups,
 * ask a question, show toasts or start a scene change. In the first scene a FoundationDemo
 * component also runs such steps on a timer and answers the question itself if it is still open,
 * which leads to the second scene; Back there leads to the first again.
 * RegisterFoundationDemoScenes has to run before either scene is loaded or either popup opened.
 */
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
#include "foundation/ui/skin/Skin.h"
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
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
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

// Both names are keys: the text a popup is registered under must be the text passed to
// OpenPopupForce, so both sides use these constants.
constexpr const char* kDemoPopup = "popup foundation demo";
constexpr const char* kSkinPopup = "popup skin demo";
constexpr Color kGold = skin::colors::kGold;
constexpr Color kText = skin::colors::kText;
constexpr Color kMuted = skin::colors::kTextMuted;

void Toast(const std::string& text) {
    ToastMultiple::TryShow(text);
}

// The yes answer, the Transition button and the second scene's Back button all come through here,
// so each change of scene in the demo uses the loading panel.
void Transition(const std::string& scene) {
    SceneTransitioner& panel = SceneTransitioner::Instance();
    panel.LoadSceneAsync(scene);
    panel.SetHint();
}

// Serves as a step of the timed run and as the Question button's listener. Without a PopupYesNo
// instance it does nothing. Only the yes answer leaves the scene; the no answer just shows a
// toast.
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
    // Seconds from Start to the automatic yes, not from the question, which opens at 1.2 s. Keep
    // it at 2.0 or more, because Run has already waited that long when it subtracts.
    float m_answerAfter = 2.7f;

    void Start() override { StartRoutine(Run()); }

private:
    // The waits add up to a timetable: popup at 0.2 s, first toast at 0.8, question at 1.2,
    // translated toast at 1.6, stacking toast at 2.0. Changing one shifts those after it, and the
    // 2.0 subtracted below must change with their sum.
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
        // The instance is fetched again after the waits, not kept from Ask, and is answered only
        // while the message shows: a player who has already chosen is not overruled.
        PopupYesNo* ask = PopupYesNo::Instance();
        if (ask && ask->MessageShowing()) ask->ButtonYes_OnClick();
    }
};

ElementButton* AddTabButton(RectTransform& parent, const std::string& name, Vec2 position,
                            const std::string& text) {
    return skin::Tab(&parent, name, ui::Place::At(ui::Anchor::Top, position, {300, 80}), text);
}

// Lays out two pages over the same area, one with stars and a greyed button, the other with
// countdowns, and lets a TabManager switch between them. The pages are built first, since the
// manager's entries point at their objects and tab buttons.
void BuildDemoPopup(PopupTemplate::Frame& frame) {
    RectTransform& panel = frame.panel;
    skin::TitleBar(&panel, "Popup Foundation Demo", 700);

    // Two tabs, driven by their own group of buttons; the link on creation is given in capitals.
    auto* tabs = ui::AddRect(&panel, "Tabs", ui::Place::StretchTop(90, -126, 0));
    auto* group = tabs->GetGameObject().AddComponent<Kovalt::GroupButton::GroupButton>();
    ElementButton* starsButton = AddTabButton(*tabs, "Tab Stars", {-160, 0}, "Stars");
    ElementButton* timersButton = AddTabButton(*tabs, "Tab Countdowns", {160, 0}, "Countdowns");

    auto* stars = ui::AddRect(&panel, "Page Stars", ui::Place::Fill(Padding{40, 40, 230, 60}));
    auto* row = ui::AddRect(stars, "Star Row", ui::Place::At(ui::Anchor::Top, {0, -30}, {560, 100}));
    auto* display = row->GetGameObject().AddComponent<UI::DisplayStarUseChild>();
    display->m_spriteLevels = skin::StarSprites();
    for (int i = 0; i < 5; ++i)
        display->m_listStarImage.push_back(
            ui::AddImage(row, "Star " + std::to_string(i),
                         ui::Place::At(ui::Anchor::Left, {50.0f + 115.0f * i, 0}, {90, 90})));
    // Set once the five images are in the list. Seven on five stars means each has one and two
    // have a second, as the caption says; the caption is fixed text, so change both together.
    display->SetStar(7);
    ui::AddLabel(stars, "Caption", ui::Place::At(ui::Anchor::Top, {0, -150}, {900, 60}),
                 "7 stars on a row of five: two of level 2, three of level 1", 30, TextAnchor::MiddleCenter,
                 kMuted);
    auto* locked =
        skin::Button(stars, "Button Locked", ui::Place::At(ui::Anchor::Top, {0, -250}, {360, 96}), "Claim");
    // Button, image and label are handed over before SetIsGrey, so the effect has something to
    // work on. The label is found by the child name "Text", which skin::Button has to keep using.
    auto* grey = locked->GetGameObject().AddComponent<UI::GreyEffect>();
    grey->m_button = locked;
    grey->m_listImage.push_back(locked->GetImage());
    grey->m_listText.push_back(locked->GetGameObject().Find("Text")->GetComponent<Label>());
    grey->SetIsGrey(true);

    auto* timers = ui::AddRect(&panel, "Page Countdowns", ui::Place::Fill(Padding{40, 40, 230, 60}));
    // Puts a caption at y and its countdown 60 below: Day gives -20 and -80, Week -170 and -230.
    // The label starts with no text and gets a TextTimeRemaining, for which only the type is
    // chosen here.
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
    // Names the tab to open first. The entry below spells it "stars", so this works only while
    // links are compared without regard to case.
    manager->m_openLinkOnAwake = "Stars";
    manager->m_listTab.push_back({"stars", starsButton, &stars->GetGameObject(), nullptr});
    manager->m_listTab.push_back({"countdowns", timersButton, &timers->GetGameObject(), nullptr});

    // The listener outlives this call, so it keeps a Ref to the popup instead of the frame, and
    // tests it before closing.
    Ref<Kovalt::PopupSystem::Popup> popup = &frame.popup;
    skin::CloseButton(&panel)->onClick.AddPersistentListener([popup] {
        if (popup) popup->Close();
    });
}

// Every piece of the interface skin on one panel: tabs, the button styles, the five quality frames
// with item icons and stars, the currency icons, a red dot, a progress bar and a slider.
void BuildSkinPopup(PopupTemplate::Frame& frame) {
    RectTransform& panel = frame.panel;
    skin::TitleBar(&panel, "Interface Skin", 620);
    Ref<Kovalt::PopupSystem::Popup> popup = &frame.popup;
    skin::CloseButton(&panel)->onClick.AddPersistentListener([popup] {
        if (popup) popup->Close();
    });

    auto* tabs = ui::AddRect(&panel, "Tabs", ui::Place::StretchTop(80, -80, 60));
    auto* group = tabs->GetGameObject().AddComponent<Kovalt::GroupButton::GroupButton>();
    const char* tabNames[] = {"Equipment", "Materials", "Skills"};
    for (int i = 0; i < 3; ++i)
        skin::Tab(tabs, std::string("Tab ") + tabNames[i],
                  ui::Place::At(ui::Anchor::Left, {150.0f + 300 * i, 0}, {280, 80}), tabNames[i]);
    group->m_clickAgainToUnSelect = false;

    // The five qualities, each a frame with an item's icon, its upgrade level and stars.
    auto* well = skin::Inset(&panel, "Items", ui::Place::StretchTop(300, -190, 50));
    // Indexed by rank below, so it needs at least kQualityCount entries; a new quality needs a new
    // icon here.
    const char* icons[] = {"Icon/TrangBi/vk_1", "Icon/TrangBi/ao_7", "Icon/TrangBi/mu_9",
                           "Icon/TrangBi/quan_12", "Icon/TrangBi/vk_15"};
    for (int rank = 0; rank < skin::kQualityCount; ++rank) {
        // x is the middle of the column: for rank 0 it is 130, so the 180 wide cell starts at 40
        // and the 200 wide name at 30, both centred on 130. The next column is 215 further.
        const float x = 130.0f + 215 * rank;
        auto* cell = skin::QualityFrame(well, "Cell " + std::to_string(rank),
                                        ui::Place::At(ui::Anchor::Left, {x - 90, 18}, {180, 180}),
                                        skin::QualityId(rank));
        skin::Icon(cell, "Icon", ui::Place::Fill(24), icons[rank]);
        skin::Text(cell, "Upgrade", ui::Place::At(ui::Anchor::TopRight, {-14, -8}, {90, 44}),
                   "+" + std::to_string(rank * 3), skin::fonts::kSmall, TextAnchor::MiddleRight, kGold);
        skin::StarRow(cell, "Stars", ui::Place::At(ui::Anchor::Bottom, {0, 8}, {150, 34}))->SetStar(rank + 1);
        skin::Text(well, "Quality " + std::to_string(rank),
                   ui::Place::At(ui::Anchor::Left, {x - 100, -110}, {200, 40}),
                   std::string(skin::QualityId(rank)), skin::fonts::kSmall, TextAnchor::MiddleCenter,
                   skin::QualityColor(rank));
    }
    // Depends on the names given in the loop: this is the last cell, rank 4. If there were fewer
    // qualities, Find would come back empty and the dot would be left out.
    if (GameObject* first = well->GetGameObject().Find("Cell 4")) skin::RedDot(first);

    // Currencies as the currency bar shows them.
    auto* money = ui::AddRect(&panel, "Currencies", ui::Place::StretchTop(80, -512, 60));
    const char* currencies[] = {"coin", "ruby", "energy"};
    const char* amounts[] = {"12,450", "380", "42/50"};
    for (int i = 0; i < 3; ++i) {
        auto* slot = skin::Inset(money, std::string("Slot ") + currencies[i],
                                 ui::Place::At(ui::Anchor::Left, {20.0f + 370 * i, 0}, {340, 76}));
        skin::CurrencyIcon(slot, "Icon", ui::Place::At(ui::Anchor::Left, {6, 0}, {68, 68}), currencies[i]);
        skin::Text(slot, "Amount", ui::Place::Fill(Padding{84, 16, 0, 0}), amounts[i], skin::fonts::kBody,
                   TextAnchor::MiddleLeft);
    }

    auto* bars = ui::AddRect(&panel, "Bars", ui::Place::StretchTop(60, -612, 60));
    skin::Text(bars, "Level", ui::Place::At(ui::Anchor::Left, {0, 0}, {150, 50}), "Lv. 20",
               skin::fonts::kBody, TextAnchor::MiddleLeft, kGold);
    skin::ProgressBar(bars, "Experience", ui::Place::At(ui::Anchor::Left, {150, 0}, {500, 36}), 0.64f);
    skin::Text(bars, "Percent", ui::Place::At(ui::Anchor::Left, {670, 0}, {110, 50}), "64%",
               skin::fonts::kSmall, TextAnchor::MiddleLeft, kMuted);
    skin::Slider(bars, "Volume", ui::Place::At(ui::Anchor::Right, {0, 0}, {300, 48}), 0.7f);

    auto* buttons = ui::AddRect(&panel, "Buttons", ui::Place::StretchBottom(100, 44, 60));
    // The first part serves as the caption and as the end of the object's name. The loop's count
    // of 4 must follow the size of this list.
    const std::pair<const char*, skin::ButtonStyle> styles[] = {{"Primary", skin::ButtonStyle::Primary},
                                                                {"Secondary", skin::ButtonStyle::Secondary},
                                                                {"Danger", skin::ButtonStyle::Danger},
                                                                {"Gold", skin::ButtonStyle::Gold}};
    for (int i = 0; i < 4; ++i)
        skin::Button(buttons, std::string("Button ") + styles[i].first,
                     ui::Place::At(ui::Anchor::Left, {10.0f + 285 * i, 0}, {260, 96}), styles[i].first,
                     styles[i].second);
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
    // Callers dereference the result to hang their buttons on it, so the canvas object must carry
    // a RectTransform; with another transform the cast gives null.
    auto* rect = dynamic_cast<RectTransform*>(&canvas->GetTransform());
    skin::Backdrop(canvas);
    ui::AddImage(canvas, "Band", ui::Place::StretchTop(220), {}, top);
    ui::AddLabel(canvas, "Title", ui::Place::StretchTop(120, -40, 80), title, 64, TextAnchor::MiddleLeft,
                 kGold);
    ui::AddLabel(canvas, "Line", ui::Place::StretchTop(60, -150, 80), line, 32, TextAnchor::MiddleLeft,
                 kMuted);
    return rect;
}

// Five slots around the middle: index 0 lies at -720, 2 at 0 and 4 at 720, with 40 between buttons
// 320 wide. The object's name contains the caption, so changing the caption renames the object.
Button* AddDemoButton(RectTransform& screen, int index, const std::string& text) {
    return skin::Button(&screen, "Button " + text,
                        ui::Place::At(ui::Anchor::Bottom, {-720.0f + 360.0f * index, 200}, {320, 100}), text,
                        skin::ButtonStyle::Secondary);
}

void BuildDemoScene(World& world) {
    AddCamera(world, {0.07f, 0.08f, 0.11f, 1});
    // Made before anything that can show a toast or the question; the second scene makes its own
    // as well.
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
    AddDemoButton(*screen, 4, "Skin")->onClick.AddListener([] {
        PopupResources::Instance().OpenPopupForce(kSkinPopup);
    });
    // Starts the timed run, so each build of this scene plays it afresh, including after Back.
    world.CreateGameObject("Foundation Demo")->AddComponent<FoundationDemo>();
}

void BuildNextScene(World& world) {
    AddCamera(world, {0.06f, 0.09f, 0.08f, 1});
    Kovalt::PopupExtensions::CreateMessagePopups(world);
    RectTransform* screen = AddScreen(world, "Arrived", "This scene was loaded behind the loading panel",
                                      {0.10f, 0.20f, 0.16f, 1});
    AddDemoButton(*screen, 1, "Back")->onClick.AddListener([] { Transition(kFoundationDemoScene); });
    AddDemoButton(*screen, 2, "Toast")->onClick.AddListener([] { Toast("A toast in the second scene"); });
    // The toast is tied to the end of the transition, because one shown while the scene is being
    // built would come up with the panel still over it.
    auto* arrival = world.CreateGameObject("Arrival")->AddComponent<ActionWhenSceneTransitionEnd>();
    arrival->m_action.AddPersistentListener(
        [] { Toast("Transition end: the panel closed over the new scene"); });
}

}  // namespace

void RegisterFoundationDemoScenes(World& world) {
    PopupLayout layout;
    layout.panelSize = {1200, 720};
    PopupTemplate::Register(world, kDemoPopup, BuildDemoPopup, layout);
    PopupLayout skinLayout;
    skinLayout.panelSize = {1240, 860};
    PopupTemplate::Register(world, kSkinPopup, BuildSkinPopup, skinLayout);
    world.Scenes().Register(kFoundationDemoScene, [](World& w, Scene&) { BuildDemoScene(w); });
    world.Scenes().Register(kFoundationDemoNextScene, [](World& w, Scene&) { BuildNextScene(w); });
}

}  // namespace thornvale
