/*
 * Builds the battle controls as a tree of UI objects under one canvas and returns pointers to the
 * main ones. Slot makes the parts that skill and item slots share, then SkillSlot and ItemSlot add
 * their own behaviour to the same button object and pass it those parts. The finished slots go
 * into the lists of the CharacterInputUIManager on the canvas. Offsets run from a screen corner,
 * so controls at the bottom right have negative x. Pictures and labels laid over a control ignore
 * the pointer, so that a touch reaches the control itself.
 */
#include "battle/hud/BattleControls.h"

#include <string>

#include "battle/hero/CharacterInput.h"
#include "battle/hud/ButtonShortcut.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/GameButtons.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilder.h"

using platform::Color;
using platform::Vec2;
namespace ui = platform::ui;

namespace BattleControls {

namespace {

constexpr const char* kRound = "hud round";
constexpr const char* kBar = "hud bar";
constexpr const char* kIconAttack = "Icon/Battle/attack";
constexpr const char* kIconJump = "Icon/Battle/jump";
constexpr const char* kIconDash = "Icon/Battle/dash";

const Color kRim{0.92f, 0.95f, 1, 0.28f};
const Color kMark{1, 1, 1, 0.85f};

// Placed by its centre, at an offset from a corner of the screen.
ui::Place Centred(ui::Anchor corner, Vec2 at, Vec2 size) {
    return ui::Place::At(corner, at, size).WithPivot({0.5f, 0.5f});
}

// A picture on a control that lets the pointer through to it.
platform::Image* Mark(platform::GameObject* parent, const char* name, const char* sprite, Vec2 at,
                      Vec2 size) {
    auto* image = ui::AddImage(parent, name, ui::Place::At(ui::Anchor::Center, at, size), sprite, kMark);
    image->raycastTarget = false;
    return image;
}

// The button string serves twice: it names the object and is the input name that VirtualButtonUI
// carries, so it has to be one of the CharacterInput names. The round image stays a pointer target
// because the touch component sits on that same object.
VirtualButtonUI* ActionButton(platform::GameObject* canvas, const char* button, Vec2 at, float size) {
    auto* back = ui::AddImage(canvas, std::string(button) + " Button",
                              Centred(ui::Anchor::BottomRight, at, {size, size}), kRound, kRim);
    auto* virtualButton = back->GetGameObject().AddComponent<VirtualButtonUI>();
    virtualButton->m_buttonName = button;
    return virtualButton;
}

// The parts every slot of the HUD has: a round button pressed by its key or controller button as by
// a tap, an icon, a cover filling round as the cooldown runs, its label, and the lock of an empty slot.
struct SlotParts {
    platform::Button* button;
    platform::Image* icon;
    platform::Image* cover;
    platform::Label* coolDown;
    platform::GameObject* lock;
};

SlotParts Slot(platform::GameObject* canvas, const std::string& name, ui::Anchor corner, Vec2 at, float size,
               const char* shortcutButton) {
    // The margin grows with the slot and leaves a rim around the icon: at size 130 it is 14.3 a
    // side, so the icon is 101.4 across.
    const float inset = size * 0.11f;
    SlotParts parts{};
    parts.button = ui::AddButton(canvas, name, Centred(corner, at, {size, size}), {}, kRound,
                                 {0.15f, 0.17f, 0.24f, 0.75f});
    platform::GameObject* root = &parts.button->GetGameObject();
    parts.icon = ui::AddImage(root, "Icon", ui::Place::Fill(inset), {}, Color::White());
    parts.icon->raycastTarget = false;
    // Icon and cover take the same inset, so the dark cover lies exactly over the picture it dims.
    parts.cover = ui::AddImage(root, "Cover", ui::Place::Fill(inset), kRound, {0, 0, 0, 0.6f});
    parts.cover->type = platform::Image::Type::Filled;
    parts.cover->fillMethod = platform::Image::FillMethod::Radial360;
    // Zero means nothing is covered, so a new slot looks ready; at 0.5 half of the circle would be
    // dark.
    parts.cover->SetFillAmount(0);
    parts.cover->raycastTarget = false;
    parts.coolDown = ui::AddLabel(root, "Cool Down", ui::Place::Fill(), "", size * 0.34f);
    parts.coolDown->raycastTarget = false;
    auto* lock = Mark(root, "Lock", kBar, {0, 0}, {size * 0.34f, size * 0.28f});
    // Replaces the near-white that Mark gives its pictures, so the lock looks muted.
    lock->color = {0.6f, 0.62f, 0.7f, 0.8f};
    parts.lock = &lock->GetGameObject();
    auto* shortcut = root->AddComponent<ButtonShortcut>();
    shortcut->m_buttonName = shortcutButton;
    // The shortcut acts on this same button, so key and tap share one path and whatever listens to
    // the button needs no second case.
    shortcut->m_button = parts.button;
    return parts;
}

// The index counts from zero while the object's name counts from one, so index 0 makes "Skill Slot
// 1". It also picks the shortcut from kSkill without a range check, so callers must stay within
// that array.
ButtonUseSkill* SkillSlot(platform::GameObject* canvas, int index, Vec2 at) {
    const SlotParts parts = Slot(canvas, "Skill Slot " + std::to_string(index + 1), ui::Anchor::BottomRight,
                                 at, 130, platform::GameButtons::kSkill[index]);
    auto* slot = parts.button->GetGameObject().AddComponent<ButtonUseSkill>();
    slot->m_button = parts.button;
    slot->m_icon = parts.icon;
    slot->m_cover = parts.cover;
    slot->m_textCoolDown = parts.coolDown;
    slot->m_iconLock = parts.lock;
    // Switched off last, after its parts are assigned; it has to be made active before the player
    // can use it.
    slot->SetActive(false);
    return slot;
}

ButtonUseItem* ItemSlot(platform::GameObject* canvas, int index, Vec2 at) {
    const SlotParts parts = Slot(canvas, "Item Slot " + std::to_string(index + 1), ui::Anchor::BottomLeft, at,
                                 112, platform::GameButtons::kItem[index]);
    auto* slot = parts.button->GetGameObject().AddComponent<ButtonUseItem>();
    slot->m_button = parts.button;
    slot->m_icon = parts.icon;
    slot->m_cover = parts.cover;
    slot->m_textCoolDown = parts.coolDown;
    slot->m_iconLock = parts.lock;
    // The amount exists on item slots alone. It is tucked into the lower right corner, 8 units in
    // and 6 up, and starts empty.
    slot->m_textSoLuong = ui::AddLabel(&parts.button->GetGameObject(), "Amount",
                                       ui::Place::At(ui::Anchor::BottomRight, {-8, 6}, {60, 36}), "", 28,
                                       platform::TextAnchor::LowerRight);
    slot->m_textSoLuong->raycastTarget = false;
    slot->SetActive(false);
    return slot;
}

}  // namespace

void RegisterSprites(platform::World& world) {
    world.Service<platform::SpriteLibrary>().RegisterPlainShapes(
        {{kRound, platform::PlaceholderShape::Circle}, {kBar, platform::PlaceholderShape::RoundedBox}}, 128);
}

// Each call creates another canvas with its own controls. The returned pointers only refer to
// objects created in the world, so they must not be used after the canvas is destroyed.
Built Build(platform::World& world) {
    // Comes first so that the shape names are known before the images below ask for them.
    RegisterSprites(world);
    Built built;
    built.canvas = ui::AddCanvas(world, kCanvasName, kSortingOrder);
    built.canvas->AddComponent<platform::CanvasGroup>()->navigable = false;

    // The joystick: a ring and its knob.
    auto* pad = ui::AddImage(built.canvas, "Joystick",
                             Centred(ui::Anchor::BottomLeft, {250, 250}, {320, 320}), kRound, kRim);
    // The knob is 140 wide in a ring of 320, so it can move (320 - 140) / 2 = 90 from the centre
    // before its edge meets the ring's.
    auto* knob = ui::AddImage(pad, "Knob", ui::Place::At(ui::Anchor::Center, {0, 0}, {140, 140}), kRound,
                              {0.92f, 0.95f, 1, 0.6f});
    // A press on the knob must reach the ring beneath, where JoystickPro sits.
    knob->raycastTarget = false;
    built.joystick = pad->GetGameObject().AddComponent<JoystickPro>();
    // GetTransform gives the base type, so the cast recovers the rectangle; it would yield null if
    // the knob had a plain transform.
    built.joystick->m_button = dynamic_cast<platform::RectTransform*>(&knob->GetTransform());

    // The hero's three buttons, with their game-icons pictures.
    built.attack = ActionButton(built.canvas, CharacterInput::kAttack, {-230, 230}, 230);
    Mark(&built.attack->GetGameObject(), "Icon", kIconAttack, {0, 0}, {150, 150});
    // Offsets are centres, so check the gaps when moving or resizing: attack spans 115 to 345 from
    // the right edge and jump 395 to 565, which leaves 50 between them.
    built.jump = ActionButton(built.canvas, CharacterInput::kJump, {-480, 150}, 170);
    Mark(&built.jump->GetGameObject(), "Icon", kIconJump, {0, 0}, {110, 110});
    built.dash = ActionButton(built.canvas, CharacterInput::kDash, {-190, 480}, 170);
    Mark(&built.dash->GetGameObject(), "Icon", kIconDash, {0, 0}, {110, 110});

    built.binder = built.canvas->AddComponent<CharacterInputUIManager>();
    // The order is the slot number: the first entry becomes "Skill Slot 1" and the first element
    // of the manager's list. The count must match the loop below.
    const Vec2 skills[4] = {{-720, 160}, {-700, 360}, {-580, 530}, {-400, 650}};
    for (int i = 0; i < 4; ++i)
        built.binder->m_listButtonUseSkill.emplace_back(SkillSlot(built.canvas, i, skills[i]));
    // The joystick ends at x = 250 + 160 = 410 and the first slot starts at 540 - 56 = 484, so a
    // thumb on the ring stays clear of the items.
    const Vec2 items[2] = {{540, 110}, {680, 110}};
    for (int i = 0; i < 2; ++i)
        built.binder->m_listButtonUseItem.emplace_back(ItemSlot(built.canvas, i, items[i]));
    return built;
}

}  // namespace BattleControls
