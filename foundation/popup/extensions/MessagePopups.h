#pragma once
// The game's message popups: templates of the yes/no question, the three toasts and the small
// notice, and the making of their registered copies (one of each for the whole run), which the
// start of the game does once and every Instance() then finds.
//
// clang-format off
//   Kovalt::PopupExtensions::CreateMessagePopups(world);
//   ToastMultiple::Instance()->Show_L("thanh toan thanh cong", LanguageGroup::UI);
// clang-format on

namespace platform {
class World;
}

namespace Kovalt::PopupExtensions {

inline constexpr const char* kPopupYesNoPath = "PopupExtensions/Popup Yes No";
inline constexpr const char* kPopupNotifySmallPath = "PopupExtensions/Popup Notify Small";
inline constexpr const char* kToastMultiplePath = "PopupExtensions/Toast Multiple";
inline constexpr const char* kToastSinglePath = "PopupExtensions/Toast Single";
inline constexpr const char* kToastFlyUpPath = "PopupExtensions/Toast FlyUp";
// One message of the stacking toast, and of the rising one.
inline constexpr const char* kToastMessagePath = "PopupExtensions/Toast Message";
inline constexpr const char* kFlyUpMessagePath = "PopupExtensions/FlyUp Message";

// Registers every template above that nothing registered yet.
void RegisterMessagePopupTemplates(platform::World& world);
// Makes the registered copy of each message component that has none yet (registering the templates
// first when needed).
void CreateMessagePopups(platform::World& world);

}  // namespace Kovalt::PopupExtensions
