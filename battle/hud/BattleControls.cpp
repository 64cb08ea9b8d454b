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

VirtualButtonUI* ActionButton(platform::GameObject* canvas, const char* button, Vec2 at, float size) {
    auto* back = ui::AddImage(canvas, std::string(button) + " Button",
                              Centred(ui::Anchor::BottomRight, at, {size, size}), kRound, kRim);
    auto* virtualButton = back->GetGameObject().AddComponent<VirtualButtonUI>();
    virtualButton->m_buttonName = button;
    return virtualButton;
}

ButtonUseSkill* SkillSlot(platform::GameObject* canvas, int index, Vec2 at) {
    const std::string name = "Skill Slot " + std::to_string(index + 1);
    auto* button = ui::AddButton(canvas, name, Centred(ui::Anchor::BottomRight, at, {130, 130}), {}, kRound,
                                 {0.15f, 0.17f, 0.24f, 0.75f});
    platform::GameObject* root = &button->GetGameObject();
    auto* slot = root->AddComponent<ButtonUseSkill>();
    slot->m_button = button;
    slot->m_icon = ui::AddImage(root, "Icon", ui::Place::Fill(14), {}, Color::White());
    slot->m_icon->raycastTarget = false;
    auto* cover = ui::AddImage(root, "Cover", ui::Place::Fill(14), kRound, {0, 0, 0, 0.6f});
    cover->type = platform::Image::Type::Filled;
    cover->fillMethod = platform::Image::FillMethod::Radial360;
    cover->SetFillAmount(0);
    cover->raycastTarget = false;
    slot->m_cover = cover;
    auto* text = ui::AddLabel(root, "Cool Down", ui::Place::Fill(), "", 44);
    text->raycastTarget = false;
    slot->m_textCoolDown = text;
    auto* lock = Mark(root, "Lock", kBar, {0, 0}, {44, 36});
    lock->color = {0.6f, 0.62f, 0.7f, 0.8f};
    slot->m_iconLock = &lock->GetGameObject();
    slot->SetActive(false);
    auto* shortcut = root->AddComponent<ButtonShortcut>();
    shortcut->m_buttonName = platform::GameButtons::kSkill[index];
    shortcut->m_button = button;
    return slot;
}

ButtonUseItem* ItemSlot(platform::GameObject* canvas, int index, Vec2 at) {
    const std::string name = "Item Slot " + std::to_string(index + 1);
    auto* button = ui::AddButton(canvas, name, Centred(ui::Anchor::BottomLeft, at, {112, 112}), {}, kRound,
                                 {0.15f, 0.17f, 0.24f, 0.75f});
    platform::GameObject* root = &button->GetGameObject();
    auto* slot = root->AddComponent<ButtonUseItem>();
    slot->m_button = button;
    slot->m_icon = ui::AddImage(root, "Icon", ui::Place::Fill(12), {}, Color::White());
    slot->m_icon->raycastTarget = false;
    auto* cover = ui::AddImage(root, "Cover", ui::Place::Fill(12), kRound, {0, 0, 0, 0.6f});
    cover->type = platform::Image::Type::Filled;
    cover->SetFillAmount(0);
    cover->raycastTarget = false;
    slot->m_cover = cover;
    slot->m_textCoolDown = ui::AddLabel(root, "Cool Down", ui::Place::Fill(), "", 40);
    slot->m_textCoolDown->raycastTarget = false;
    slot->m_textSoLuong =
        ui::AddLabel(root, "Amount", ui::Place::At(ui::Anchor::BottomRight, {-8, 6}, {60, 36}), "", 28,
                     platform::TextAnchor::LowerRight);
    slot->m_textSoLuong->raycastTarget = false;
    auto* lock = Mark(root, "Lock", kBar, {0, 0}, {40, 32});
    lock->color = {0.6f, 0.62f, 0.7f, 0.8f};
    slot->m_iconLock = &lock->GetGameObject();
    slot->SetActive(false);
    auto* shortcut = root->AddComponent<ButtonShortcut>();
    shortcut->m_buttonName = platform::GameButtons::kItem[index];
    shortcut->m_button = button;
    return slot;
}

}  // namespace

void RegisterSprites(platform::World& world) {
    auto& sprites = world.Service<platform::SpriteLibrary>();
    const std::pair<const char*, platform::PlaceholderShape> shapes[] = {
        {kRound, platform::PlaceholderShape::Circle}, {kBar, platform::PlaceholderShape::RoundedBox}};
    for (const auto& [name, shape] : shapes) {
        platform::SpriteInfo info;
        info.name = name;
        info.width = info.height = 128;
        info.color = Color::White();
        info.shape = shape;
        sprites.Register(info);
    }
}

Built Build(platform::World& world) {
    RegisterSprites(world);
    Built built;
    built.canvas = ui::AddCanvas(world, kCanvasName, kSortingOrder);
    built.canvas->AddComponent<platform::CanvasGroup>()->navigable = false;

    // The joystick: a ring and its knob.
    auto* pad = ui::AddImage(built.canvas, "Joystick",
                             Centred(ui::Anchor::BottomLeft, {250, 250}, {320, 320}), kRound, kRim);
    auto* knob = ui::AddImage(pad, "Knob", ui::Place::At(ui::Anchor::Center, {0, 0}, {140, 140}), kRound,
                              {0.92f, 0.95f, 1, 0.6f});
    knob->raycastTarget = false;
    built.joystick = pad->GetGameObject().AddComponent<JoystickPro>();
    built.joystick->m_button = dynamic_cast<platform::RectTransform*>(&knob->GetTransform());

    // The hero's three buttons, with their game-icons pictures.
    built.attack = ActionButton(built.canvas, CharacterInput::kAttack, {-230, 230}, 230);
    Mark(&built.attack->GetGameObject(), "Icon", kIconAttack, {0, 0}, {150, 150});
    built.jump = ActionButton(built.canvas, CharacterInput::kJump, {-480, 150}, 170);
    Mark(&built.jump->GetGameObject(), "Icon", kIconJump, {0, 0}, {110, 110});
    built.dash = ActionButton(built.canvas, CharacterInput::kDash, {-190, 480}, 170);
    Mark(&built.dash->GetGameObject(), "Icon", kIconDash, {0, 0}, {110, 110});

    built.binder = built.canvas->AddComponent<CharacterInputUIManager>();
    const Vec2 skills[4] = {{-720, 160}, {-700, 360}, {-580, 530}, {-400, 650}};
    for (int i = 0; i < 4; ++i)
        built.binder->m_listButtonUseSkill.emplace_back(SkillSlot(built.canvas, i, skills[i]));
    const Vec2 items[2] = {{540, 110}, {680, 110}};
    for (int i = 0; i < 2; ++i)
        built.binder->m_listButtonUseItem.emplace_back(ItemSlot(built.canvas, i, items[i]));
    return built;
}

}  // namespace BattleControls
