/*
 * Builds the message popups in code and brings one registered copy of each message component into
 * the world. Each Build function fills a template's root with visuals, adds the component and
 * wires its references, with the bands of the toasts sharing MessageBand. CreateMessagePopups
 * registers all the templates first and then instantiates those whose component has no instance
 * yet. The two single-message templates are registered but not instantiated here; the stacking and
 * rising toasts receive their paths instead.
 */
#include "foundation/popup/extensions/MessagePopups.h"

#include <functional>
#include <string>

#include "foundation/popup/PopupTemplate.h"
#include "foundation/popup/extensions/PopupNotifySmall.h"
#include "foundation/popup/extensions/PopupYesNo.h"
#include "foundation/popup/extensions/ToastFlyUp.h"
#include "foundation/popup/extensions/ToastMultiple.h"
#include "foundation/popup/extensions/ToastSingle.h"
#include "foundation/ui/skin/Skin.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"

namespace Kovalt::PopupExtensions {

using namespace platform;
using Kovalt::PopupSystem::OpenLook;
using Kovalt::PopupSystem::PopupLayout;
using Kovalt::PopupSystem::PopupTemplate;
using Kovalt::PopupSystem::PopupValues;
using PopupAskYesNo::PopupYesNo;
using Toast::ToastFlyUp;
using Toast::ToastMultiple;
using Toast::ToastSingle;

namespace {

// Against PopupLayout's default order of 100, a question at 300 lies over ordinary screen popups,
// and a toast at 400 still shows over a question.
constexpr int kQuestionOrder = 300;
constexpr int kToastOrder = 400;
constexpr Color kTitleColor = skin::colors::kTextDark;  // on the skin's gold title bar
constexpr Color kTextColor = skin::colors::kText;
constexpr Color kToastBackground{0.08f, 0.09f, 0.14f, 0.94f};

void RegisterIfMissing(World& world, const char* path, TemplateBuilder builder) {
    // The first registration of a path wins: a template registered earlier by other code replaces
    // the one built here, and registering again changes nothing.
    if (!world.GetResources().IsRegistered(path)) world.GetResources().Register(path, std::move(builder));
}

// A screen canvas over everything else that lets the pointer through where it draws nothing.
void OverlayCanvas(GameObject& root, int order) {
    ui::UseRect(root, ui::Place::Fill());
    root.AddComponent<Canvas>()->sortingOrder = order;
}

Label* Title(RectTransform& panel, const std::string& text = {}) {
    return skin::TitleBar(&panel, text, 560);
}

// A message popup that sits in a toast's canvas: a dark rounded band with one line of text.
PopupSystem::PopupAnimator& MessageBand(GameObject& object, float fontSize) {
    skin::Install(object.GetWorld());
    auto* background = object.AddComponent<Image>();
    background->sprite = skin::sprites::kInset;
    background->type = Image::Type::Sliced;
    background->color = kToastBackground;
    // Neither the band nor its label takes the pointer, so a message does not block what lies
    // beneath it.
    background->raycastTarget = false;
    auto* label = ui::AddLabel(&object, "Text", ui::Place::Fill(Padding{24, 24, 8, 8}), "", fontSize,
                               TextAnchor::MiddleCenter, kTextColor);
    label->raycastTarget = false;
    // The scaled path stays empty, so the band itself grows and not a child. Starting at 0.8, its
    // overshoot is 1 + 0.06 * 0.2 / 0.15 = 1.08, right at the cap of GrowCurve.
    OpenLook look;
    look.scaleFrom = 0.8f;
    PopupValues values;
    values.openDuration = 0.25f;
    values.closeDuration = 0.3f;
    return PopupTemplate::MakePopup(object, look, values);
}

void BuildYesNo(GameObject& root) {
    PopupLayout layout;
    layout.panelSize = {860, 420};
    layout.sortingOrder = kQuestionOrder;
    auto frame = PopupTemplate::MakeScreenPopup(root, layout);
    auto* ask = root.AddComponent<PopupYesNo>();
    // The flag makes the component claim the instance slot in its Awake; without it
    // PopupYesNo::Instance() would not find this copy.
    ask->m_IsInstance = true;
    ask->m_popupOfThis = &frame.popup;
    RectTransform& panel = frame.panel;

    ask->m_textTitle.m_textUI = Title(panel);
    // With m_isKeyLanguage set, the default is a language key and not the text to show. Title, No
    // and Yes are looked up this way each time a default message is made; the content slot is left
    // without the flag because the Show overloads that start from the defaults replace its text.
    ask->m_textTitle.m_textDefault = "thong bao";
    ask->m_textTitle.m_isKeyLanguage = true;
    ask->m_textTitle.m_colorDefault = kTitleColor;

    ask->m_textContent.m_textUI = ui::AddLabel(&panel, "Content", ui::Place::Fill(Padding{60, 60, 100, 150}),
                                               "", skin::fonts::kBody, TextAnchor::MiddleCenter, kTextColor);
    ask->m_textContent.m_colorDefault = kTextColor;

    // The click handlers hold a Ref and test it, so a click that comes after the component is gone
    // does nothing.
    Ref<PopupYesNo> self = ask;
    // The caption is a blank to begin with, as PopupYesNo::Show writes the real one. The buttons'
    // centres are 380 apart and each is 300 wide, which leaves a gap of 80 between them.
    auto* no = skin::Button(&panel, "Button No", ui::Place::At(ui::Anchor::Bottom, {-190, 44}, {300, 96}),
                            " ", skin::ButtonStyle::Secondary);
    no->onClick.AddPersistentListener([self] {
        if (self) self->ButtonNo_OnClick();
    });
    auto* yes = skin::Button(&panel, "Button Yes", ui::Place::At(ui::Anchor::Bottom, {190, 44}, {300, 96}),
                             " ", skin::ButtonStyle::Primary);
    yes->onClick.AddPersistentListener([self] {
        if (self) self->ButtonYes_OnClick();
    });
    // This relies on the skin's button having a child named "Text" with a Label; the lookup is not
    // tested for null.
    ask->m_textNo.m_textUI = no->GetGameObject().Find("Text")->GetComponent<Label>();
    ask->m_textNo.m_textDefault = "khong";
    ask->m_textNo.m_isKeyLanguage = true;
    ask->m_textYes.m_textUI = yes->GetGameObject().Find("Text")->GetComponent<Label>();
    ask->m_textYes.m_textDefault = "co";
    ask->m_textYes.m_isKeyLanguage = true;
}

void BuildNotifySmall(GameObject& root) {
    PopupLayout layout;
    layout.panelSize = {800, 440};
    layout.sortingOrder = kQuestionOrder;
    auto frame = PopupTemplate::MakeScreenPopup(root, layout);
    auto* notify = root.AddComponent<PopupNotifySmall>();
    notify->m_IsInstance = true;
    notify->m_popupOfThis = &frame.popup;
    // The component is added before the title is made, because the title's first text is read from
    // its m_defaultTitle.
    notify->m_textTitle = Title(frame.panel, notify->m_defaultTitle);
    notify->m_textContent = ui::AddLabel(&frame.panel, "Content", ui::Place::Fill(Padding{60, 60, 100, 50}),
                                         "", skin::fonts::kBody, TextAnchor::MiddleCenter, kTextColor);
    // A notice has no answer to handle, so its close button goes straight to the popup and not
    // through PopupNotifySmall.
    Ref<PopupSystem::Popup> popup = &frame.popup;
    auto* close = skin::CloseButton(&frame.panel);
    close->onClick.AddPersistentListener([popup] {
        if (popup) popup->Close();
    });
}

void BuildToastMessage(GameObject& root) {
    // Low in the screen, so that a stack of three stays clear of a centred question.
    ui::UseRect(root, ui::Place::At(ui::Anchor::Center, {0, -440}, {1100, 72}));
    MessageBand(root, 32);
}

void BuildFlyUpMessage(GameObject& root) {
    ui::UseRect(root, ui::Place::At(ui::Anchor::BottomLeft, {0, 0}, {420, 64}));
    MessageBand(root, 30);
}

void BuildToastMultiple(GameObject& root) {
    OverlayCanvas(root, kToastOrder);
    auto* toast = root.AddComponent<ToastMultiple>();
    toast->m_IsInstance = true;
    // The toast gets a path and not an object, so the message template has to be registered under
    // it by the time the toast loads it.
    toast->m_popupMessageModel = kToastMessagePath;
    toast->m_defaultDuration = 2.5f;
    toast->m_defaultTextColor = kTextColor;
    toast->m_defaultBGColor = kToastBackground;
}

void BuildToastSingle(GameObject& root) {
    OverlayCanvas(root, kToastOrder);
    auto* message = ui::AddRect(&root, "Message", ui::Place::At(ui::Anchor::Top, {0, -150}, {1100, 72}));
    // The popup is the child band and not the root, so growing and fading touch the message alone
    // and leave the object that carries ToastSingle and the canvas as it is.
    auto& popup = MessageBand(message->GetGameObject(), 32);
    auto* toast = root.AddComponent<ToastSingle>();
    toast->m_IsInstance = true;
    toast->m_popupMessage = &popup;
    toast->m_textMessage = message->GetGameObject().Find("Text")->GetComponent<Label>();
    toast->m_background = message->GetGameObject().GetComponent<Image>();
    toast->m_defaultDuration = 2;
    toast->m_defaultTextColor = kTextColor;
    toast->m_defaultBGColor = kToastBackground;
}

void BuildToastFlyUp(GameObject& root) {
    OverlayCanvas(root, kToastOrder);
    auto* toast = root.AddComponent<ToastFlyUp>();
    toast->m_IsInstance = true;
    toast->m_popupMessageModel = kFlyUpMessagePath;
    toast->m_defaultTextColor = kTextColor;
    toast->m_defaultBGColor = kToastBackground;
}

// Makes the registered copy of a component from its template when none is registered.
template <class T>
void Create(World& world, const char* path) {
    if (T::Instance()) return;
    // A path that loads nothing is skipped silently and leaves T::Instance() null. The new object
    // is not kept here, since the component is expected to register itself through the instance
    // flag set by its builder.
    if (Template* t = world.GetResources().Load(path)) world.Instantiate(*t);
}

}  // namespace

void RegisterMessagePopupTemplates(World& world) {
    RegisterIfMissing(world, kPopupYesNoPath, BuildYesNo);
    RegisterIfMissing(world, kPopupNotifySmallPath, BuildNotifySmall);
    RegisterIfMissing(world, kToastMultiplePath, BuildToastMultiple);
    RegisterIfMissing(world, kToastSinglePath, BuildToastSingle);
    RegisterIfMissing(world, kToastFlyUpPath, BuildToastFlyUp);
    RegisterIfMissing(world, kToastMessagePath, BuildToastMessage);
    RegisterIfMissing(world, kFlyUpMessagePath, BuildFlyUpMessage);
}

void CreateMessagePopups(World& world) {
    // Registration comes first because Create loads each template by its path. On a second call,
    // components that still have an instance are passed over.
    RegisterMessagePopupTemplates(world);
    Create<PopupYesNo>(world, kPopupYesNoPath);
    Create<PopupNotifySmall>(world, kPopupNotifySmallPath);
    Create<ToastMultiple>(world, kToastMultiplePath);
    Create<ToastSingle>(world, kToastSinglePath);
    Create<ToastFlyUp>(world, kToastFlyUpPath);
}

}  // namespace Kovalt::PopupExtensions
