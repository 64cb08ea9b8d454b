#pragma once
// The one look of every screen and popup: dark slate panels with a gold rim, gold title bars, rounded
// buttons (primary green, secondary slate, danger red, a round red close button), tabs, the five
// quality frames and colours of equipment, stars, coin / ruby / energy icons, red dots and progress
// bars. Its pictures are painted in code the first time a world uses the skin; icons come from the
// game-icons set. Sizes are meant for the 1920x1080 reference screen and stay legible at 1280x720.
//
// clang-format off
//   auto* panel = skin::Panel(canvas, "Panel", ui::Place::At(ui::Anchor::Center, {0, 0}, {1200, 760}));
//   skin::TitleBar(panel, "Settings");
//   skin::CloseButton(panel)->onClick.AddListener([] { ... });
//   skin::Button(panel, "Button Credits", ui::Place::At(ui::Anchor::Bottom, {0, 60}, {360, 100}), "Credits");
//   auto* cell = skin::QualityFrame(grid, "Cell", ui::Place::At(ui::Anchor::TopLeft, {0, 0}, {160, 160}), "su_thi");
//   skin::CurrencyIcon(bar, "Coin", ui::Place::At(ui::Anchor::Left, {40, 0}, {64, 64}), "coin");
// clang-format on

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/UiBuilder.h"

namespace platform {
class World;
class Image;
class Label;
class Button;
class ProgressBar;
class Slider;
}  // namespace platform

namespace Kovalt::GroupButton {
class ElementButton;
}

namespace UI {
class DisplayStarUseChild;
}

namespace skin {

using platform::Color;
using platform::ui::Parent;
using platform::ui::Place;

// ---- colours ----
namespace colors {
inline constexpr Color kText{0.93f, 0.94f, 0.97f, 1};       // body text on panels
inline constexpr Color kTextMuted{0.66f, 0.70f, 0.78f, 1};  // captions, secondary lines
inline constexpr Color kTextDark{0.16f, 0.11f, 0.06f, 1};   // text on gold and light buttons
inline constexpr Color kGold{0.97f, 0.80f, 0.42f, 1};       // titles, accents, highlighted numbers
inline constexpr Color kGood{0.45f, 0.86f, 0.42f, 1};       // gains, "ready"
inline constexpr Color kBad{0.96f, 0.38f, 0.34f, 1};        // losses, warnings
inline constexpr Color kPrimary{0.34f, 0.72f, 0.36f, 1};    // the main action's button
inline constexpr Color kSecondary{0.40f, 0.50f, 0.68f, 1};  // other buttons
inline constexpr Color kDanger{0.84f, 0.30f, 0.26f, 1};     // refusing, selling, deleting
inline constexpr Color kDisabled{0.46f, 0.47f, 0.50f, 1};
inline constexpr Color kTabIdle{0.30f, 0.35f, 0.46f, 1};
inline constexpr Color kTabSelected{0.97f, 0.80f, 0.42f, 1};
inline constexpr Color kBackdrop{0.02f, 0.03f, 0.06f, 0.66f};  // dims what lies under a popup
inline constexpr Color kCoin{1.00f, 0.82f, 0.30f, 1};
inline constexpr Color kRuby{1.00f, 0.36f, 0.50f, 1};
inline constexpr Color kEnergy{0.45f, 0.88f, 1.00f, 1};
}  // namespace colors

// Font sizes of the reference screen (canvas units).
namespace fonts {
inline constexpr float kTitle = 56;
inline constexpr float kHeading = 44;
inline constexpr float kBody = 36;
inline constexpr float kButton = 40;
inline constexpr float kSmall = 30;  // the smallest size that reads well at 1280x720
}  // namespace fonts

// ---- pictures ----
// Sprite names of the skin's pictures (painted on first use).
namespace sprites {
inline constexpr const char* kPanel = "skin/panel";
inline constexpr const char* kInset = "skin/inset";
inline constexpr const char* kTitleBar = "skin/title bar";
inline constexpr const char* kButton = "skin/button";
inline constexpr const char* kClose = "skin/close";
inline constexpr const char* kTab = "skin/tab";
inline constexpr const char* kRedDot = "skin/red dot";
inline constexpr const char* kBarTrack = "skin/bar track";
inline constexpr const char* kBarFill = "skin/bar fill";
inline constexpr const char* kBackdrop = "skin/backdrop";
inline constexpr const char* kSliderHandle = "skin/slider handle";
}  // namespace sprites

// Paints and registers the skin's pictures in a world's sprite library (once; every builder below
// does it itself).
void Install(platform::World& world);

// ---- the five equipment qualities, in rank order ----
inline constexpr int kQualityCount = 5;
// "pho_thong", "thanh_dong", "bach_ngan", "su_thi", "huyen_thoai" for ranks 0 to 4; "" otherwise.
std::string_view QualityId(int rank);
// 0 to 4, or -1 for an id that is no quality.
int QualityRank(std::string_view id);
// Grey, green, blue, violet and orange; a grey for what is no quality.
Color QualityColor(std::string_view id);
Color QualityColor(int rank);
// The frame picture of a quality ("skin/quality/<id>"); the common frame for what is no quality.
std::string QualityFrameSprite(std::string_view id);
// Frame pictures by rank (for the cells' frame lists).
std::vector<std::string> QualityFrameSprites();

// Star pictures by level for a star row: 0 the empty star, then gold, red and violet stars.
std::vector<std::string> StarSprites();

// The icon sprite of a currency "coin", "ruby" or "energy" (the game data's material pictures) and
// its tint; another id gives its own material picture, white.
std::string CurrencySprite(std::string_view currency);
Color CurrencyColor(std::string_view currency);

// ---- builders ----

enum class ButtonStyle { Primary, Secondary, Danger, Gold };

// A full-screen backdrop gradient (a menu scene's background).
platform::Image* Backdrop(Parent parent, const std::string& name = "Backdrop");
// A panel: slate with a gold rim; the frame of popups.
platform::Image* Panel(Parent parent, const std::string& name, const Place& place);
// A darker inset inside a panel (a list's well, a group of settings).
platform::Image* Inset(Parent parent, const std::string& name, const Place& place);
// A gold title bar across the top edge of a panel, with its label (returned).
platform::Label* TitleBar(Parent panel, const std::string& text, float width = 640);
// A line of text in the skin's colours.
platform::Label* Text(Parent parent, const std::string& name, const Place& place, const std::string& text,
                      float fontSize = fonts::kBody,
                      platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                      Color color = colors::kText);
// A rounded button with a label "Text".
platform::Button* Button(Parent parent, const std::string& name, const Place& place, const std::string& text,
                         ButtonStyle style = ButtonStyle::Primary, float fontSize = fonts::kButton);
// The round close button, at the parent's top-right corner unless placed otherwise.
platform::Button* CloseButton(Parent parent, const std::string& name = "Button Close");
platform::Button* CloseButton(Parent parent, const std::string& name, const Place& place);
// A tab of a tab row: gold while selected, slate otherwise (an element button of a button group).
Kovalt::GroupButton::ElementButton* Tab(Parent parent, const std::string& name, const Place& place,
                                        const std::string& text);
// An item's quality frame (a sliced picture; put the icon inside it).
platform::Image* QualityFrame(Parent parent, const std::string& name, const Place& place,
                              std::string_view quality);
void SetQuality(platform::Image& frame, std::string_view quality);
// An icon (a sprite of the icon map, or its placeholder), tinted.
platform::Image* Icon(Parent parent, const std::string& name, const Place& place, const std::string& sprite,
                      Color tint = Color::White());
// The icon of "coin", "ruby" or "energy".
platform::Image* CurrencyIcon(Parent parent, const std::string& name, const Place& place,
                              std::string_view currency);
// A row of `count` star images driven by a star display (the images are its children, left to right).
UI::DisplayStarUseChild* StarRow(Parent parent, const std::string& name, const Place& place, int count = 5);
// The red dot of "something new", at the parent's top-right corner.
platform::Image* RedDot(Parent parent, const std::string& name = "Red Dot", float size = 36);
// A rounded progress bar in a colour.
platform::ProgressBar* ProgressBar(Parent parent, const std::string& name, const Place& place,
                                   float progress = 0, Color fill = colors::kGood);
// A slider with the skin's track, fill and handle.
platform::Slider* Slider(Parent parent, const std::string& name, const Place& place, float value = 0);

}  // namespace skin
