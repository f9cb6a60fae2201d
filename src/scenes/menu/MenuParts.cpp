/*
 * Builds small interface pieces as child objects under a parent the caller gives, sets up their
 * components and hands back a node, a tile or a toggle for the caller to place and wire. Child
 * makes the rect object that most pieces start from. Switch paints its two pictures pixel by
 * pixel, and Fade paints a one-pixel-wide gradient. Choice builds a tile with two faces, which
 * ChoiceCaption and ChoiceIcon later find again by name, so they must run after it.
 */
#include "scenes/menu/MenuParts.h"

#include <algorithm>
#include <cmath>

#include "core/KTToggleWidgets.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "engine/render/Shapes.h"
#include "engine/ui/widgets/Slider.h"

namespace scenes::menu {

namespace {

constexpr float kBadgeHeight = 64;
constexpr float kBadgePadding = 28;
constexpr float kBadgeIconGap = 8;
constexpr int kSwitchWidth = 168;
constexpr int kSwitchHeight = 96;  // the drawn pill; its touch area is a full button high
constexpr int kKnobInset = 10;
constexpr int kFadeSteps = 64;

engine::Object& Child(engine::Object& parent, std::string name) {
    engine::Object& child = parent.createChild(std::move(name));
    child.transform().makeRect();
    return child;
}

// The switch's picture: a pill track with a round knob at its end, drawn once per look.
engine::TexturePtr SwitchPicture(bool on) {
    auto track = engine::MakeRoundedRect(kSwitchWidth, kSwitchHeight, kSwitchHeight / 2.0f);
    // The knob leaves the inset free above and below: 96 - 2 * 10 gives a diameter of 76.
    const int knob = kSwitchHeight - 2 * kKnobInset;
    auto circle = engine::MakeCircle(knob);
    auto picture = engine::Texture::Create(kSwitchWidth, kSwitchHeight);
    const engine::Color trackColor = on ? theme::kProgress : theme::kDisabled;
    // The left edge of the knob is 168 - 10 - 76 = 82 when on and 10 when off, so both ends keep
    // the same inset.
    const int knobX = on ? kSwitchWidth - kKnobInset - knob : kKnobInset;
    for (int y = 0; y < kSwitchHeight; ++y) {
        for (int x = 0; x < kSwitchWidth; ++x) {
            const float a = track->pixel(x, y).a / 255.0f;
            engine::Color c{trackColor.r, trackColor.g, trackColor.b,
                            static_cast<std::uint8_t>(std::lround(255 * a))};
            // Most reads land outside the 76-pixel circle, some at negative offsets. The track
            // keeps its own colour there only as long as such a read gives zero alpha.
            const float k = circle->pixel(x - knobX, y - kKnobInset).a / 255.0f;
            if (k > 0) {
                // Blends one channel by the knob's coverage: from 100 to 200 at k = 0.5 gives 150.
                // The subtraction is done in int, so going from a bright to a dark channel works
                // too.
                auto mix = [k](std::uint8_t from, std::uint8_t to) {
                    return static_cast<std::uint8_t>(std::lround(from + (to - from) * k));
                };
                // Taking the larger of the two alphas keeps the knob's soft rim from thinning a
                // track that is already opaque.
                c = {mix(c.r, theme::kText.r), mix(c.g, theme::kText.g), mix(c.b, theme::kText.b),
                     static_cast<std::uint8_t>(std::lround(255 * std::max(a, k)))};
            }
            picture->setPixel(x, y, c);
        }
    }
    return picture;
}

}  // namespace

// The component is disabled but the object stays active, so whoever sets a texture must also
// enable the RawImage.
ui::Node Picture(engine::Object& parent, std::string name, glm::vec2 size) {
    engine::Object& object = Child(parent, std::move(name));
    auto& image = object.add<engine::RawImage>();
    image.setRaycastTarget(false);
    image.setEnabled(false);  // nothing to show until a picture comes
    return ui::Node(object).size(size);
}

ui::Node SliderBar(engine::Object& parent, std::string name, float width) {
    ui::Node bar = ui::ProgressBar(parent, std::move(name), width);
    auto& slider = bar.object().add<engine::Slider>();
    slider.setInteractable(false);
    slider.setRange(0, 1);
    // The fill is looked up by name in the bar that ui::ProgressBar made. It is activated here
    // because the slider drives it from now on; without a "Fill" child the slider keeps its value
    // but gets no rect to move.
    if (engine::Object* fill = bar.object().find("Fill")) {
        fill->setActive(true);
        slider.setFillRect(fill);
    }
    slider.setValueWithoutNotify(0);
    return bar;
}

engine::Slider* SliderOf(const ui::Node& bar) {
    return bar.object().get<engine::Slider>();
}

// The badge is sized from its text. With text 100 wide and no icon it is 100 + 2 * 28 = 156. With
// an icon 36 wide it would be 200: the icon is centred at -100 + 28 + 18 = -54, the text at 22,
// and 8 units lie between them.
ui::Node Badge(engine::Object& parent, std::string name, std::string_view text, engine::Color fill,
               engine::Color ink, char32_t icon) {
    engine::Object& object = Child(parent, std::move(name));
    ui::RoundedImage(object, kBadgeHeight / 2, fill).setRaycastTarget(false);
    ui::Node label = ui::Label(object, "Text", text, theme::TextRole::Caption);
    auto* caption = label.object().get<engine::Text>();
    caption->setColor(ink);
    caption->setOverflow(engine::Overflow::Visible);
    // Text narrower than 64 counts as 64, so a single digit still gets a badge 120 wide and not a
    // cramped one.
    const float textWidth = std::max(caption->preferredSize().x, kBadgeHeight);
    float width = textWidth + 2 * kBadgePadding;
    float textX = 0;
    if (icon) {
        const float iconSize = theme::kCaptionSize;
        ui::Node glyph = ui::Icon(object, "Icon", icon, iconSize, ink);
        width += iconSize + kBadgeIconGap;
        // This must come after width has grown by the icon and its gap, because the icon is placed
        // from the final left edge.
        glyph.at(-width / 2 + kBadgePadding + iconSize / 2, 0);
        textX = (iconSize + kBadgeIconGap) / 2;
    }
    // The 4 spare units keep the box a little wider than the measured text; visible overflow
    // covers the rest.
    label.size(textWidth + 4, kBadgeHeight).at(textX, 0);
    return ui::Node(object).size(width, kBadgeHeight);
}

ui::Node TouchArea(engine::Object& parent, std::string name) {
    ui::Node area = ui::Panel(parent, std::move(name));
    auto& hit = area.object().add<engine::Image>();
    hit.setColor(engine::colors::kTransparent);
    return area;
}

ui::Node Fade(engine::Object& parent, std::string name, float height, engine::Color color, bool fromBottom) {
    engine::Object& object = Child(parent, std::move(name));
    auto ramp = engine::Texture::Create(1, kFadeSteps);
    for (int y = 0; y < kFadeSteps; ++y) {
        // Rows run from the top: darkest at the edge it fades from, eased so it has no seam.
        float t = static_cast<float>(y) / (kFadeSteps - 1);
        // t is 0 on the first row and exactly 1 on row 63. Flipping it puts the full colour on the
        // first row for a fade from the top.
        if (!fromBottom) t = 1 - t;
        // The curve is flat at both ends: t = 0.25 gives about 0.16, t = 0.5 gives 0.5 and t = 1
        // gives 1. It scales the alpha of the given colour, so a translucent colour never becomes
        // denser than it was.
        const float a = t * t * (3 - 2 * t);
        ramp->setPixel(0, y,
                       {color.r, color.g, color.b, static_cast<std::uint8_t>(std::lround(color.a * a))});
    }
    auto& image = object.add<engine::RawImage>();
    image.setTexture(ramp);
    image.setRaycastTarget(false);
    ui::Node node(object);
    // Both anchors lie on the dark edge and span the parent's width, so a size delta of 0 means
    // full width. With the pivot on the same edge, the height extends inward from it.
    node.anchor({0, fromBottom ? 0.0f : 1.0f}, {1, fromBottom ? 0.0f : 1.0f});
    object.transform().setPivot({0.5f, fromBottom ? 0.0f : 1.0f});
    object.transform().setSizeDelta({0, height});
    object.transform().setAnchoredPosition({0, 0});
    return node;
}

// The caption and the switch share the row's width. For a width of 800 and a gap of 32, the
// caption is 600 wide, centred at -100, and ends at 200; the switch starts at 232 and ends at 400.
ToggleSpriteSwapUGUI& Switch(engine::Object& parent, std::string_view label, float y, float width) {
    engine::Object& row = Child(parent, "Row - " + std::string(label));
    ui::Node(row).size(width, theme::kButtonHeight).at(0, y);
    ui::Label(row, "Label", label, theme::TextRole::Body)
        .size(width - kSwitchWidth - theme::kGap, theme::kButtonHeight)
        .at(-(kSwitchWidth + theme::kGap) / 2, 0)
        .object()
        .get<engine::Text>()
        ->setAlignment(engine::HAlign::Left);
    // The switch takes taps over the row's whole height, so that a finger that lands just above
    // or below the pill still flips it; the pill itself is drawn by a child that takes none.
    engine::Object& knob = Child(row, "Toggle - " + std::string(label));
    knob.add<engine::Image>().setColor(engine::colors::kTransparent);
    ui::Node(knob).size(kSwitchWidth, theme::kButtonHeight).at(width / 2 - kSwitchWidth / 2, 0);
    engine::Object& pill = Child(knob, "Pill");
    auto& image = pill.add<engine::Image>();
    image.setRaycastTarget(false);
    ui::Node(pill).size(kSwitchWidth, kSwitchHeight);
    auto& toggle = knob.add<ToggleSpriteSwapUGUI>();
    toggle.ToggleOn = SwitchPicture(true);
    toggle.ToggleOff = SwitchPicture(false);
    // The toggle swaps the picture on the pill's image. The clear image on its own object only
    // catches taps and must stay clear.
    toggle.CurrentImage = engine::Handle<engine::Image>(&image);
    // Only the picture is set here, so that the pill is not blank at first; the toggle's own state
    // is left alone.
    image.setTexture(toggle.ToggleOn);
    return toggle;
}

// Both faces fill the tile, and the toggle gets them as its active and inactive state. The tile
// starts with the plain one showing. The group is held by handle and is not owned by the tile.
ChoiceTile Choice(engine::Object& parent, std::string name, glm::vec2 size, CustomToggleGroup& group,
                  std::string value) {
    engine::Object& object = Child(parent, std::move(name));
    ui::Node node(object);
    node.size(size);
    engine::Object& plain = Child(object, "Plain");
    ui::Node(plain).stretch();
    ui::RoundedImage(plain, theme::kCardRadius / 2, theme::kCardRaised);
    engine::Object& chosen = Child(object, "Chosen");
    ui::Node(chosen).stretch();
    ui::RoundedImage(chosen, theme::kCardRadius / 2, theme::kText);
    chosen.setActive(false);
    auto& toggle = object.add<CustomToggle>();
    toggle.activeState = chosen.handle();
    toggle.deactiveState = plain.handle();
    toggle.value = std::move(value);
    toggle.toggleGroup = engine::Handle<CustomToggleGroup>(&group);
    // The toggle joins the group last, when its value and both faces are already set.
    group.AddToggle(toggle);
    return {node, &toggle};
}

void ChoiceCaption(const ChoiceTile& tile, std::string name, std::string_view text, theme::TextRole role,
                   float y, float height) {
    // The width comes from the tile itself, so Choice must have sized it first. A tile 220 wide
    // gives a caption 204 wide, with 8 units free on each side.
    const glm::vec2 size = tile.node.transform().size();
    for (auto [look, ink] : {std::pair{"Plain", theme::kText}, std::pair{"Chosen", theme::kTextOnAccent}}) {
        // The face names must match those given in Choice; a face that is not found is skipped
        // without notice.
        engine::Object* face = tile.node.object().find(look);
        if (!face) continue;
        // The name is copied and not moved, because the second face needs it as well.
        ui::Node caption = ui::Label(*face, name, text, role).size(size.x - 16, height).at(0, y);
        caption.object().get<engine::Text>()->setColor(ink);
    }
}

void ChoiceIcon(const ChoiceTile& tile, char32_t icon, float y, float size) {
    for (auto [look, ink] : {std::pair{"Plain", theme::kText}, std::pair{"Chosen", theme::kTextOnAccent}}) {
        if (engine::Object* face = tile.node.object().find(look))
            ui::Icon(*face, "Icon", icon, size, ink).at(0, y);
    }
}

}  // namespace scenes::menu
