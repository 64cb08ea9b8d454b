/*
 * Paints a set of interface pictures in code, registers them with a world's sprite library, and
 * builds ready-styled widgets that refer to them by name. Builders that show a painted picture go
 * through Install first, directly or through a helper, so callers need no setup step; Text and
 * Icon skip it because they take whatever they are given. Qualities and star levels are found by
 * index in fixed tables, and the same name functions serve both the painting and the widgets,
 * which keeps the two sides in step. Apart from the pictures painted once and kept for the
 * process, no state is held here.
 */
#include "foundation/ui/skin/Skin.h"

#include <array>

#include "foundation/ui/groupbutton/ElementButton.h"
#include "foundation/ui/skin/SkinPainter.h"
#include "foundation/ui/widgets/DisplayStarUseChild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"

namespace skin {

using namespace platform;

namespace {

// The index is the quality's rank, lowest first, and kQualityColors follows the same order. A new
// quality needs an entry at the same place in both tables: an array with too few initialisers
// still compiles and leaves the remaining entries empty.
constexpr std::array<std::string_view, kQualityCount> kQualityIds = {"pho_thong", "thanh_dong", "bach_ngan",
                                                                     "su_thi", "huyen_thoai"};
constexpr std::array<Color, kQualityCount> kQualityColors = {
    Color{0.72f, 0.74f, 0.78f, 1}, Color{0.38f, 0.80f, 0.40f, 1}, Color{0.32f, 0.62f, 1.00f, 1},
    Color{0.74f, 0.44f, 1.00f, 1}, Color{1.00f, 0.58f, 0.18f, 1}};
// Returned for a rank outside the table, so an unknown quality gets a neutral grey and not the
// colour of a real one.
constexpr Color kNoQuality{0.55f, 0.56f, 0.60f, 1};
// Indexed by star level, in step with StarSprites. Paint walks the names and reads this table with
// the same index, so it must hold at least as many entries as there are names.
const std::array<Color, 4> kStarColors = {Color{0.30f, 0.32f, 0.38f, 1}, Color{1.00f, 0.80f, 0.22f, 1},
                                          Color{1.00f, 0.42f, 0.24f, 1}, Color{0.78f, 0.46f, 1.00f, 1}};

// Scales the brightness and leaves alpha alone, so a darkened colour stays as opaque as it was.
Color Shade(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

void Add(std::vector<SpriteInfo>& out, const std::string& name, SpritePixels pixels, float border) {
    SpriteInfo info;
    info.name = name;
    info.width = pixels.width;
    info.height = pixels.height;
    // The scale follows the height, so a picture 64 pixels tall and one 128 pixels tall both
    // measure one unit in height.
    info.pixelsPerUnit = static_cast<float>(pixels.height);
    // One width for the four sides: the margin that sliced drawing keeps unstretched. Pictures
    // meant to be drawn whole pass 0.
    for (float& b : info.border) b = border;
    // Moves the pixels away, so the width and height have to be read before this line. The shared
    // pointer lets copies of the SpriteInfo refer to one pixel buffer.
    info.pixels = std::make_shared<const SpritePixels>(std::move(pixels));
    out.push_back(std::move(info));
}

// A picture painted white-ish so that an image's colour tints it (buttons, tabs, bar fills).
paint::BoxStyle TintableBox(float radius) {
    paint::BoxStyle s;
    s.radius = radius;
    s.top = {1, 1, 1, 1};
    s.bottom = {0.74f, 0.74f, 0.76f, 1};
    s.border = 3;
    s.borderColor = {0.36f, 0.36f, 0.40f, 1};
    s.highlight = 4;
    s.highlightColor = {1, 1, 1, 0.55f};
    return s;
}

// Builds the whole set in memory without touching a world. For most sliced boxes the border passed
// to Add is wider than the corner radius (panel 44 against 30, button 32 against 26), so the
// rounded corner lies inside the part that does not stretch.
std::vector<SpriteInfo> Paint() {
    std::vector<SpriteInfo> library;
    paint::BoxStyle panel;
    panel.radius = 30;
    panel.top = {0.19f, 0.22f, 0.31f, 0.98f};
    panel.bottom = {0.10f, 0.12f, 0.18f, 0.98f};
    panel.border = 5;
    panel.borderColor = {0.84f, 0.67f, 0.36f, 1};
    panel.highlight = 3;
    panel.highlightColor = {1, 0.92f, 0.70f, 0.25f};
    Add(library, sprites::kPanel, paint::RoundedBox(128, 128, panel), 44);

    paint::BoxStyle inset;
    inset.radius = 16;
    inset.top = {0.05f, 0.06f, 0.10f, 0.80f};
    inset.bottom = {0.08f, 0.09f, 0.14f, 0.80f};
    inset.border = 2;
    inset.borderColor = {0.34f, 0.39f, 0.52f, 1};
    Add(library, sprites::kInset, paint::RoundedBox(64, 64, inset), 22);

    paint::BoxStyle title;
    title.radius = 26;
    title.top = {1.00f, 0.88f, 0.56f, 1};
    title.bottom = {0.80f, 0.56f, 0.24f, 1};
    title.border = 4;
    title.borderColor = {0.36f, 0.22f, 0.09f, 1};
    title.highlight = 4;
    title.highlightColor = {1, 1, 0.9f, 0.6f};
    Add(library, sprites::kTitleBar, paint::RoundedBox(128, 72, title), 34);

    Add(library, sprites::kButton, paint::RoundedBox(96, 96, TintableBox(26)), 32);
    Add(library, sprites::kTab, paint::RoundedBox(96, 72, TintableBox(22)), 28);

    paint::BoxStyle track;
    track.radius = 16;
    track.top = {0.03f, 0.04f, 0.07f, 1};
    track.bottom = {0.09f, 0.10f, 0.15f, 1};
    track.border = 2;
    track.borderColor = {0.32f, 0.36f, 0.48f, 1};
    // The picture is 32 pixels tall, so a border of 15 at the top and bottom leaves 2 pixels in
    // the middle to stretch. A border of 16 would leave none.
    Add(library, sprites::kBarTrack, paint::RoundedBox(64, 32, track), 15);
    // Square ends: a filled bar cuts its picture, so rounded ends would stretch with the amount.
    Add(library, sprites::kBarFill, paint::Gradient(8, 32, {1, 1, 1, 1}, {0.70f, 0.70f, 0.72f, 1}), 0);

    paint::BoxStyle handle = TintableBox(32);
    handle.border = 4;
    handle.borderColor = {0.30f, 0.22f, 0.10f, 1};
    Add(library, sprites::kSliderHandle, paint::Disc(64, handle), 0);

    paint::BoxStyle close;
    close.top = {0.96f, 0.40f, 0.34f, 1};
    close.bottom = {0.68f, 0.16f, 0.14f, 1};
    close.border = 5;
    close.borderColor = {0.98f, 0.90f, 0.76f, 1};
    Add(library, sprites::kClose, paint::CrossDisc(96, close, {1, 0.97f, 0.92f, 1}, 11), 0);

    paint::BoxStyle dot;
    dot.top = {1.00f, 0.36f, 0.30f, 1};
    dot.bottom = {0.80f, 0.10f, 0.10f, 1};
    dot.border = 4;
    dot.borderColor = {1, 0.96f, 0.90f, 1};
    Add(library, sprites::kRedDot, paint::Disc(48, dot), 0);

    Add(library, sprites::kBackdrop,
        paint::Gradient(8, 256, {0.11f, 0.14f, 0.22f, 1}, {0.03f, 0.04f, 0.07f, 1}), 0);

    for (int rank = 0; rank < kQualityCount; ++rank) {
        Color q = kQualityColors[rank];
        paint::BoxStyle frame;
        frame.radius = 18;
        // The fill is a darkened quality colour pulled 35% towards a near-black blue, so the
        // frame's inside stays dim while its border shows the full colour. For rank 4 the red part
        // at the top is 1.00 * 0.55 * 0.65 + 0.10 * 0.35, about 0.39.
        frame.top = Mix(Shade(q, 0.55f), {0.10f, 0.11f, 0.16f, 1}, 0.35f);
        frame.bottom = Mix(Shade(q, 0.22f), {0.05f, 0.06f, 0.09f, 1}, 0.35f);
        frame.border = 7;
        frame.borderColor = q;
        frame.highlight = 3;
        frame.highlightColor = {1, 1, 1, 0.45f};
        Add(library, QualityFrameSprite(kQualityIds[rank]), paint::RoundedBox(128, 128, frame), 36);
    }
    auto stars = StarSprites();
    for (size_t level = 0; level < stars.size(); ++level) {
        Color c = kStarColors[level];
        // Level 0 is already dark, so its second colour is darkened less: red 0.30 * 0.7 = 0.21.
        // Level 1 goes from 1.00 to 0.45.
        Add(library, stars[level], paint::Star(64, c, Shade(c, level == 0 ? 0.7f : 0.45f), 2.5f), 0);
    }
    return library;
}

// Shared start of the stretchable boxes. The parent's object is dereferenced to find the world, so
// it must not be null. Install runs before the image is given a sprite name from the set.
Image* Sliced(Parent parent, const std::string& name, const Place& place, const char* sprite, Color color) {
    Install(parent.object->GetWorld());
    Image* image = ui::AddImage(parent, name, place, sprite, color);
    image->type = Image::Type::Sliced;
    return image;
}

Color StyleColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return colors::kPrimary;
        case ButtonStyle::Secondary:
            return colors::kSecondary;
        case ButtonStyle::Danger:
            return colors::kDanger;
        case ButtonStyle::Gold:
            return colors::kGold;
    }
    // Reached when the value is none of the listed styles, for example one cast from a number; it
    // then looks like Secondary.
    return colors::kSecondary;
}

// A pressable look that shows the pointer and the keyboard focus: a little dim at rest, bright when
// hovered or focused, dark when pressed.
void Look(platform::Button& button) {
    button.colors.normalColor = {0.90f, 0.90f, 0.90f, 1};
    button.colors.highlightedColor = {1, 1, 1, 1};
    button.colors.selectedColor = {1, 1, 1, 1};
    button.colors.pressedColor = {0.70f, 0.70f, 0.70f, 1};
    button.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.75f};
}

}  // namespace

// Cheap to call repeatedly, which is why the builders do so freely: after the first call for a
// world it ends at the check below.
void Install(World& world) {
    SpriteLibrary& library = world.Service<SpriteLibrary>();
    // The panel picture stands for the whole set. Registering something else under its name
    // beforehand would keep the other pictures out of this library too.
    if (library.IsRegistered(sprites::kPanel)) return;
    // The pictures never change: painted once for the process, shared by every world's library.
    static const std::vector<SpriteInfo> painted = Paint();
    for (const SpriteInfo& info : painted) library.Register(info);
}

// Gives an empty view for a rank out of range, including the -1 that QualityRank returns for an
// unknown id.
std::string_view QualityId(int rank) {
    return rank >= 0 && rank < kQualityCount ? kQualityIds[rank] : std::string_view();
}

// The comparison is exact, upper and lower case included. Callers must handle -1 before using the
// result as an index.
int QualityRank(std::string_view id) {
    for (int i = 0; i < kQualityCount; ++i)
        if (kQualityIds[i] == id) return i;
    return -1;
}

Color QualityColor(int rank) {
    return rank >= 0 && rank < kQualityCount ? kQualityColors[rank] : kNoQuality;
}

Color QualityColor(std::string_view id) {
    return QualityColor(QualityRank(id));
}

// An unknown id falls back to rank 0, so the name returned is one that Paint has drawn: "su_thi"
// gives "skin/quality/su_thi", an unknown id gives "skin/quality/pho_thong". QualityColor differs
// here and answers with the neutral grey.
std::string QualityFrameSprite(std::string_view id) {
    int rank = QualityRank(id);
    return "skin/quality/" + std::string(kQualityIds[rank < 0 ? 0 : rank]);
}

std::vector<std::string> QualityFrameSprites() {
    std::vector<std::string> out;
    for (auto id : kQualityIds) out.push_back(QualityFrameSprite(id));
    return out;
}

// The position in the list is the star level. Paint registers its pictures under these names and
// StarRow hands the same list to its display, so a change here reaches both.
std::vector<std::string> StarSprites() {
    return {"skin/star/0", "skin/star/1", "skin/star/2", "skin/star/3"};
}

// Builds the path from whatever text it gets and does not check it; CurrencyIcon is the one that
// warns about an unknown currency.
std::string CurrencySprite(std::string_view currency) {
    return "Icon/NguyenLieu/" + std::string(currency);
}

// White leaves the picture's own colours as they are, so an unknown currency is shown untinted. A
// currency added here must also be added to the check in CurrencyIcon, or it will be logged as
// unknown.
Color CurrencyColor(std::string_view currency) {
    if (currency == "coin") return colors::kCoin;
    if (currency == "ruby") return colors::kRuby;
    if (currency == "energy") return colors::kEnergy;
    return Color::White();
}

// Left unsliced: the picture is a vertical gradient 8 pixels wide with no border, so it can be
// stretched over the whole parent.
Image* Backdrop(Parent parent, const std::string& name) {
    Install(parent.object->GetWorld());
    return ui::AddImage(parent, name, Place::Fill(), sprites::kBackdrop);
}

Image* Panel(Parent parent, const std::string& name, const Place& place) {
    return Sliced(parent, name, place, sprites::kPanel, Color::White());
}

Image* Inset(Parent parent, const std::string& name, const Place& place) {
    Image* image = Sliced(parent, name, place, sprites::kInset, Color::White());
    // An inset is decoration, so it lets the pointer through to what lies behind it.
    image->raycastTarget = false;
    return image;
}

// Returns the label and not the bar, so the caller can change the text later; the bar is the
// label's parent.
Label* TitleBar(Parent panel, const std::string& text, float width) {
    // Astride the panel's top edge, as a ribbon.
    Image* bar = Sliced(panel, "Title Bar", Place::At(ui::Anchor::Top, {0, 30}, {width, 92}),
                        sprites::kTitleBar, Color::White());
    bar->raycastTarget = false;
    Label* label = Text(bar, "Title", Place::Fill(Padding{30, 30, 6, 10}), text, fonts::kHeading,
                        TextAnchor::MiddleCenter, colors::kTextDark);
    return label;
}

// Labels do not catch the pointer. Otherwise the text on a button or tab would lie over the image
// and take the press meant for it.
Label* Text(Parent parent, const std::string& name, const Place& place, const std::string& text,
            float fontSize, TextAnchor alignment, Color color) {
    Label* label = ui::AddLabel(parent, name, place, text, fontSize, alignment, color);
    label->raycastTarget = false;
    return label;
}

// The function shares its name with the component, which hides the type inside this namespace; the
// type therefore has to be written platform::Button. ProgressBar and Slider below need the same.
platform::Button* Button(Parent parent, const std::string& name, const Place& place, const std::string& text,
                         ButtonStyle style, float fontSize) {
    Install(parent.object->GetWorld());
    // The caption is passed as empty because the label is added below through Text, with the
    // skin's padding and a colour that suits the style.
    platform::Button* button = ui::AddButton(parent, name, place, {}, sprites::kButton, StyleColor(style));
    button->GetImage()->type = Image::Type::Sliced;
    Look(*button);
    // Empty text creates no "Text" child at all, so code that looks for the label later must
    // expect to find none.
    if (!text.empty())
        Text(button, "Text", Place::Fill(Padding{16, 16, 6, 10}), text, fontSize, TextAnchor::MiddleCenter,
             style == ButtonStyle::Gold ? colors::kTextDark : colors::kText);
    return button;
}

platform::Button* CloseButton(Parent parent, const std::string& name) {
    // Overlapping the corner, where players look for it.
    return CloseButton(parent, name, Place::At(ui::Anchor::TopRight, {18, 18}, {92, 92}));
}

platform::Button* CloseButton(Parent parent, const std::string& name, const Place& place) {
    Install(parent.object->GetWorld());
    platform::Button* button = ui::AddButton(parent, name, place, {}, sprites::kClose, Color::White());
    Look(*button);
    return button;
}

Kovalt::GroupButton::ElementButton* Tab(Parent parent, const std::string& name, const Place& place,
                                        const std::string& text) {
    Image* image = Sliced(parent, name, place, sprites::kTab, Color::White());
    auto* tab = image->GetGameObject().AddComponent<Kovalt::GroupButton::ElementButton>();
    // The component is added by hand to an existing image, so it has to be told which graphic its
    // state colours apply to.
    tab->targetGraphic = image;
    // An element button shows its normal look while unselected and the highlighted one while selected.
    tab->colors.normalColor = {0.56f, 0.63f, 0.78f, 1};
    tab->colors.highlightedColor = colors::kTabSelected;
    tab->colors.pressedColor = {0.80f, 0.80f, 0.80f, 1};
    Text(image, "Text", Place::Fill(Padding{12, 12, 4, 8}), text, fonts::kBody, TextAnchor::MiddleCenter,
         colors::kTextDark);
    return tab;
}

Image* QualityFrame(Parent parent, const std::string& name, const Place& place, std::string_view quality) {
    // The panel sprite is a placeholder that SetQuality replaces on the next line, so the fallback
    // for unknown ids lives in one place.
    Image* frame = Sliced(parent, name, place, sprites::kPanel, Color::White());
    SetQuality(*frame, quality);
    return frame;
}

// Also works on an image built elsewhere, which is why it installs the set and switches to sliced
// drawing itself. It can be called again to change the quality of an existing frame.
void SetQuality(Image& frame, std::string_view quality) {
    Install(frame.GetWorld());
    frame.sprite = QualityFrameSprite(quality);
    frame.type = Image::Type::Sliced;
}

Image* Icon(Parent parent, const std::string& name, const Place& place, const std::string& sprite,
            Color tint) {
    Image* icon = ui::AddImage(parent, name, place, sprite, tint);
    icon->raycastTarget = false;
    return icon;
}

Image* CurrencyIcon(Parent parent, const std::string& name, const Place& place, std::string_view currency) {
    // An unknown currency is logged but still gets an icon: "gem" would use the path
    // "Icon/NguyenLieu/gem" in white.
    if (currency != "coin" && currency != "ruby" && currency != "energy")
        Log::Warning("The skin has no currency \"" + std::string(currency) +
                     "\"; its material picture is shown");
    return Icon(parent, name, place, CurrencySprite(currency), CurrencyColor(currency));
}

// Builds `count` star images under one row and hands them to the display component, left to right.
// A count of 0 gives an empty row.
UI::DisplayStarUseChild* StarRow(Parent parent, const std::string& name, const Place& place, int count) {
    Install(parent.object->GetWorld());
    RectTransform* row = ui::AddRect(parent, name, place);
    auto* display = row->GetGameObject().AddComponent<UI::DisplayStarUseChild>();
    display->m_spriteLevels = StarSprites();
    // Stars side by side, each as tall as the row and overlapping a little, as on a card.
    const float size = place.size.y > 0 ? place.size.y : 40;
    // Spreads the stars so that the last one ends at the row's right edge. Width 200, height 50
    // and 5 stars give (200 - 50) / 4 = 37.5, with centres from 25 to 175. A single star, or a row
    // no wider than one star, takes the 0.9 step instead, which also avoids dividing by zero.
    const float step = count > 1 && place.size.x > size ? (place.size.x - size) / (count - 1) : size * 0.9f;
    for (int i = 0; i < count; ++i) {
        Image* star =
            Icon(row, "Star " + std::to_string(i),
                 Place::At(ui::Anchor::Left, {size / 2 + step * i, 0}, {size, size}).WithPivot({0.5f, 0.5f}),
                 StarSprites()[0]);
        display->m_listStarImage.push_back(star);
    }
    // Comes last, when the level sprites and the star images have both been handed over, and
    // starts the row at zero stars.
    display->SetStar(0);
    return display;
}

Image* RedDot(Parent parent, const std::string& name, float size) {
    Install(parent.object->GetWorld());
    // Astride the corner, clear of what the parent shows inside.
    Image* dot = ui::AddImage(parent, name,
                              Place::At(ui::Anchor::TopRight, {size * 0.35f, size * 0.35f}, {size, size}),
                              sprites::kRedDot);
    // The dot overlaps its parent's corner and must not take presses meant for the parent.
    dot->raycastTarget = false;
    return dot;
}

platform::ProgressBar* ProgressBar(Parent parent, const std::string& name, const Place& place, float progress,
                                   Color fill) {
    Install(parent.object->GetWorld());
    platform::ProgressBar* bar = ui::AddProgressBar(parent, name, place, progress);
    // The bar is restyled after it is built. A track or fill that is absent is skipped, and the
    // bar is still returned.
    if (Image* track = bar->GetGameObject().GetComponent<Image>()) {
        track->sprite = sprites::kBarTrack;
        track->type = Image::Type::Sliced;
        // The track picture carries its own dark colours, so white shows it unchanged, while the
        // near-white fill picture below takes the caller's colour.
        track->color = Color::White();
    }
    if (Image* f = bar->fill.Get()) {
        f->sprite = sprites::kBarFill;
        f->color = fill;
        // Insets the fill by 4 on its sides so that the track's rim stays visible around it.
        ui::Place::Fill(4).ApplyTo(f->GetRectTransform());
    }
    return bar;
}

platform::Slider* Slider(Parent parent, const std::string& name, const Place& place, float value) {
    Install(parent.object->GetWorld());
    platform::Slider* slider = ui::AddSlider(parent, name, place, value);
    GameObject& go = slider->GetGameObject();
    // The three parts are found by their object names, which must match the children that
    // ui::AddSlider creates. A path that finds nothing is passed over silently and that part keeps
    // its default look.
    if (GameObject* track = go.Find("Background"))
        if (auto* image = track->GetComponent<Image>()) {
            image->sprite = sprites::kBarTrack;
            image->type = Image::Type::Sliced;
            image->color = Color::White();
        }
    if (GameObject* fill = go.Find("Fill Area/Fill"))
        if (auto* image = fill->GetComponent<Image>()) {
            image->sprite = sprites::kBarFill;
            // The fill picture is painted near white, so this colour is what makes it gold.
            image->color = colors::kGold;
        }
    if (GameObject* handle = go.Find("Handle Slide Area/Handle"))
        if (auto* image = handle->GetComponent<Image>()) {
            image->sprite = sprites::kSliderHandle;
            image->color = Color::White();
        }
    return slider;
}

}  // namespace skin
