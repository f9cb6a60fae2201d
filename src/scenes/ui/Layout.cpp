/*
 * Builds the named, themed objects that screens are made of and places them through chained calls
 * on Node. A maker of a child goes through Child, which gives it a rectangle, then adds its
 * drawing and input components and returns a node with a default size that the caller may replace.
 * Node holds just a pointer to the object, so copies of it act on the same object. Order matters
 * in a chain: anchor keeps the current size but not the place on screen, and centredOn reads where
 * its sibling stands at that moment. Rounded, round and ring textures come from the world's
 * ShapeCache.
 */
#include "scenes/ui/Layout.h"

#include "core/KTSmallWidgets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/InputField.h"
#include "scenes/ui/Shapes.h"
#include "scenes/ui/ThemedButtonLook.h"

namespace ui {

namespace {

// The shared start of the makers below: the child becomes a rectangle before anything sets its
// anchors, pivot or size.
engine::Object& Child(engine::Object& parent, std::string name) {
    engine::Object& child = parent.createChild(std::move(name));
    child.transform().makeRect();
    return child;
}

// Sets the role's style and colour first, then the words. The colour is a default: Button and
// TextField's placeholder overwrite it on the returned Text. The words are copied into a string,
// so the view need not outlive the call.
engine::Text& TextOn(engine::Object& object, std::string_view text, theme::TextRole role) {
    auto& label = object.add<engine::Text>();
    label.setStyle(theme::StyleFor(role));
    label.setColor(theme::ColorFor(role));
    label.setText(std::string(text));
    // Words never take a touch meant for the button or the card below them.
    label.setRaycastTarget(false);
    return label;
}

}  // namespace

// The border on each side must equal the radius the texture was made with: smaller, and part of
// the curve would be stretched with the middle. The returned image lets callers turn off its
// touches or use it as a button's face.
engine::Image& RoundedImage(engine::Object& object, float radius, engine::Color color) {
    auto& image = object.add<engine::Image>();
    image.setTexture(ShapeCache::Of(object.world()).card(radius));
    image.setType(engine::ImageType::Sliced);
    image.setBorder({radius, radius, radius, radius});
    image.setColor(color);
    return image;
}

Node& Node::at(float x, float y) {
    object_->transform().setAnchoredPosition({x, y});
    return *this;
}

Node& Node::size(float width, float height) {
    object_->transform().setSize({width, height});
    return *this;
}

// The size is read before the anchors move, because a stretched rectangle's size comes from its
// parent. A panel filling 1000 by 800 has a size delta of 0, and pinned to a point it would shrink
// to nothing if the size weren't set again. With a range of anchors nothing is restored, and the
// caller sets the size delta. The position isn't converted either, so at belongs after this call.
Node& Node::anchor(glm::vec2 min, glm::vec2 max) {
    engine::Transform& t = object_->transform();
    glm::vec2 size = t.size();
    t.setAnchors(min, max);
    if (min == max) t.setSize(size);
    return *this;
}

Node& Node::pivot(glm::vec2 pivot) {
    object_->transform().setPivot(pivot);
    return *this;
}

// The size delta is what is added to the parent's size: an inset of 12 gives -24, so a parent 600
// wide leaves 576. The pivot is left alone, and the margins come out equal when it is in the
// middle.
Node& Node::stretch(float inset) {
    engine::Transform& t = object_->transform();
    t.setAnchors({0, 0}, {1, 1});
    t.setSizeDelta({-2 * inset, -2 * inset});
    t.setAnchoredPosition({0, 0});
    return *this;
}

// Takes the sibling's anchor, or the middle of its anchor range, as its own, which is why both
// need the same parent. Example: a picture 160 high, anchored and pivoted at the top and placed at
// y -12, has its centre at -12 + (0.5 - 1) * 160 = -92. The place is worked out once, so moving or
// resizing the sibling later calls for another centredOn.
Node& Node::centredOn(const Node& sibling) {
    const engine::Transform& other = sibling.transform();
    engine::Transform& t = object_->transform();
    // Kept from before the anchors change and set again afterwards, as in anchor, so a spinner
    // stays its own size over the picture.
    const glm::vec2 size = t.size();
    const glm::vec2 middle = (other.anchorMin() + other.anchorMax()) * 0.5f;
    t.setAnchors(middle, middle);
    t.setPivot({0.5f, 0.5f});
    t.setSize(size);
    // The sibling's centre from that anchor: its pivot's place, moved half its own size back
    // from the pivot to the middle.
    t.setAnchoredPosition(other.anchoredPosition() + (glm::vec2(0.5f) - other.pivot()) * other.sizeDelta());
    return *this;
}

Node& Node::hidden() {
    object_->setActive(false);
    return *this;
}

Node& Node::tag(std::string tag) {
    object_->setTag(std::move(tag));
    return *this;
}

ButtonNode& ButtonNode::enabled(bool on) {
    button_->setInteractable(on);
    return *this;
}

// Made in the scene itself and not under a parent, so it is the root that the other makers'
// objects hang from.
Node Canvas(engine::Scene& scene, std::string name, int sortOrder) {
    engine::Object& object = scene.createObject(std::move(name));
    object.transform().makeRect();
    auto& canvas = object.add<engine::Canvas>();
    canvas.setSortingOrder(sortOrder);
    return Node(object);
}

// Returns the bare object and not a Node: it isn't made a rectangle, so the placement calls don't
// fit it.
engine::Object& Camera(engine::Scene& scene) {
    engine::Object& object = scene.createObject("Main Camera");
    object.setTag(engine::Camera::kMainCameraTag);
    auto& camera = object.add<engine::Camera>();
    camera.setClearColor(theme::kGround);
    object.add<engine::AudioListener>();
    return object;
}

// Starts out filling the parent, but can be pinned afterwards: anchor to a point, then size and
// at, turn it into a plain box for a row or a bar.
Node Panel(engine::Object& parent, std::string name) {
    return Node(Child(parent, std::move(name))).stretch();
}

Node Ground(engine::Object& parent) {
    Node ground = Panel(parent, "Ground");
    auto& image = ground.object().add<engine::Image>();
    image.setColor(theme::kGround);
    // The ground is only drawn. Touches pass it by, whereas Backdrop leaves its image open to
    // them.
    image.setRaycastTarget(false);
    return ground;
}

Node Card(engine::Object& parent, std::string name, glm::vec2 size) {
    engine::Object& card = Child(parent, std::move(name));
    RoundedImage(card, theme::kCardRadius, theme::kCard);
    auto& shadow = card.add<engine::Shadow>();
    shadow.setEffectColor(theme::kShadow);
    shadow.setEffectDistance(theme::kShadowOffset);
    shadow.setSoftness(theme::kShadowSoftness);
    return Node(card).size(size);
}

Node Label(engine::Object& parent, std::string name, std::string_view text, theme::TextRole role) {
    engine::Object& object = Child(parent, std::move(name));
    engine::Text& label = TextOn(object, text, role);
    // One line with room to spare: a style of size 40 gives a box 64 high. Longer texts need a
    // size call of their own, as do labels on anything narrower than a popup.
    float height = label.style().size * 1.6f;
    return Node(object).size(theme::kPopupWidth - 2 * theme::kCardPadding, height);
}

Node Icon(engine::Object& parent, std::string name, char32_t icon, float size, engine::Color color) {
    engine::Object& object = Child(parent, std::move(name));
    auto& glyph = object.add<engine::Text>();
    engine::TextStyle style = theme::StyleFor(theme::TextRole::Button);
    style.face = engine::FontFace::Icons;
    style.size = size;
    // With the smallest size equal to the full size the glyph can't be shrunk to fit, and visible
    // overflow keeps it from being cut. The box is a quarter larger than the glyph, 80 for a size
    // of 64.
    style.minSize = size;
    style.overflow = engine::Overflow::Visible;
    glyph.setStyle(style);
    glyph.setColor(color);
    glyph.setText(engine::IconText(icon));
    glyph.setRaycastTarget(false);
    return Node(object).size(size * 1.25f, size * 1.25f);
}

// The label serves twice, as the caption and in the object's name, so changing the words here also
// changes the name that a lookup would have to use. Changing the caption later leaves the name as
// it is.
ButtonNode Button(engine::Object& parent, std::string_view label, ButtonRole role) {
    engine::Object& object = Child(parent, "Button - " + std::string(label));
    bool primary = role == ButtonRole::Primary;
    engine::Image& face =
        RoundedImage(object, theme::kButtonRadius, primary ? theme::kAccent : theme::kSecondary);
    if (primary) {
        auto& shadow = object.add<engine::Shadow>();
        shadow.setEffectColor(theme::kShadow);
        shadow.setEffectDistance({0, -6});
        shadow.setSoftness(14);
    }
    auto& button = object.add<engine::Button>();
    button.setTargetGraphic(&face);
    engine::SelectableLook look;
    look.transition = engine::SelectableLook::Transition::Tint;
    // The same colour the face was just given, so applying the look doesn't change a button at
    // rest.
    look.normal = primary ? theme::kAccent : theme::kSecondary;
    look.pressed = primary ? theme::kAccentPressed : theme::kSecondaryPressed;
    look.disabled = theme::kDisabled;
    button.setLook(look);

    engine::Object& text = Child(object, "Text");
    engine::Text& caption = TextOn(text, label, theme::TextRole::Button);
    engine::Color color = primary ? theme::kTextOnAccent : theme::kText;
    caption.setColor(color);
    // A quarter of the standard height on each side: a height of 120 would leave the words 60, and
    // keeps them off the rounded ends. As the text is stretched, it follows when the caller
    // resizes the button.
    Node(text).stretch(theme::kButtonHeight / 4);

    // The look above has the face as its target graphic, so the caption's normal and disabled
    // colours are handed over separately.
    auto& looks = object.add<ThemedButtonLook>();
    looks.button = engine::Handle<engine::Selectable>(&button);
    looks.label = engine::Handle<engine::Text>(&caption);
    looks.labelColor = color;
    looks.labelDisabled = theme::kTextDisabled;
    ButtonNode node(object, button, &caption);
    node.size(theme::kButtonWidth, theme::kButtonHeight);
    return node;
}

ButtonNode IconButton(engine::Object& parent, std::string_view name, char32_t icon) {
    engine::Object& object = Child(parent, "Button - " + std::string(name));
    auto& face = object.add<engine::Image>();
    face.setTexture(ShapeCache::Of(parent.world()).circle(static_cast<int>(theme::kIconButtonSize)));
    face.setColor(theme::kSecondary);
    auto& button = object.add<engine::Button>();
    button.setTargetGraphic(&face);
    engine::SelectableLook look;
    look.normal = theme::kSecondary;
    look.pressed = theme::kSecondaryPressed;
    look.disabled = theme::kDisabled;
    button.setLook(look);
    Node glyph = Icon(object, "Icon", icon);
    auto& looks = object.add<ThemedButtonLook>();
    looks.button = engine::Handle<engine::Selectable>(&button);
    // The icon is itself a Text, a glyph of the icon face, so it takes the place of a caption
    // here.
    looks.label = engine::Handle<engine::Text>(glyph.object().get<engine::Text>());
    looks.labelColor = theme::kText;
    looks.labelDisabled = theme::kTextDisabled;
    // No caption: label() of an icon button is null, and callers must check before using it.
    ButtonNode node(object, button, nullptr);
    node.size(theme::kIconButtonSize, theme::kIconButtonSize);
    return node;
}

Node ProgressBar(engine::Object& parent, std::string name, float width) {
    engine::Object& track = Child(parent, std::move(name));
    RoundedImage(track, theme::kBarRadius, theme::kProgressTrack).setRaycastTarget(false);
    // SetBarValue finds the fill by this name, so the two have to change together.
    engine::Object& fill = Child(track, "Fill");
    RoundedImage(fill, theme::kBarRadius, theme::kProgress).setRaycastTarget(false);
    // Pivot and anchors on the left edge make the fill grow to the right, and its size delta's x
    // is then its width outright. Vertically it is stretched to the track's height.
    fill.transform().setPivot({0, 0.5f});
    fill.transform().setAnchors({0, 0}, {0, 1});
    fill.transform().setSizeDelta({0, 0});
    fill.transform().setAnchoredPosition({0, 0});
    return Node(track).size(width, theme::kBarHeight);
}

// Limits the value to 0 to 1, then sets the fill's width as that share of the track. On a track of
// 900 by 20, 0.5 gives 450, while 0.01 gives 9 and is raised to 20. The track's size is read at
// each call, so after a resize the value has to be set again. A node without a "Fill" child is
// left untouched.
void SetBarValue(const Node& bar, float value) {
    engine::Object* fill = bar.object().find("Fill");
    if (!fill) return;
    float v = value < 0 ? 0 : value > 1 ? 1 : value;
    engine::Transform& t = fill->transform();
    // A sliver would draw its rounded ends over one another: at least a round dot shows.
    float width = bar.transform().size().x * v;
    float minimum = bar.transform().size().y;
    t.setSizeDelta({width < minimum ? minimum : width, 0});
    // At 0 the width above is still raised to the minimum, so the fill has to be switched off or
    // an empty bar would show a dot.
    fill->setActive(v > 0);
}

Node Spinner(engine::Object& parent, std::string name, float size) {
    engine::Object& object = Child(parent, std::move(name));
    auto& ring = object.add<engine::Image>();
    // The texture is asked for in whole units, with fractions cut off, while the rectangle below
    // keeps the exact size.
    ring.setTexture(
        ShapeCache::Of(parent.world()).ring(static_cast<int>(size), static_cast<int>(theme::kSpinnerStroke)));
    ring.setColor(theme::kProgress);
    ring.setRaycastTarget(false);
    auto& spin = object.add<ActivityIndicatorAnimation>();
    spin.indicatorRotationAngle = theme::kSpinnerTurn;
    // A new child keeps the parent's pivot as its place; a picture frame's pivot is often a corner.
    return Node(object).size(size, size).at(0, 0);
}

Node Backdrop(engine::Object& parent, std::string name) {
    Node backdrop = Panel(parent, std::move(name));
    // Touches are left on for this image, which is what makes the dimmed area stop them.
    auto& dim = backdrop.object().add<engine::Image>();
    dim.setColor(theme::kDim);
    return backdrop;
}

FieldNode TextField(engine::Object& parent, std::string_view name, std::string_view hint, float width,
                    FieldContent content) {
    engine::Object& object = Child(parent, "Input - " + std::string(name));
    RoundedImage(object, theme::kButtonRadius / 2, theme::kCardRaised);
    auto& field = object.add<engine::InputField>();
    engine::SelectableLook look;
    // No tint when the field is pressed or disabled: the face keeps the colour set above.
    look.transition = engine::SelectableLook::Transition::None;
    field.setLook(look);
    // The text keeps clear of the rounded ends.
    const float inset = theme::kGap;
    engine::Object& text = Child(object, "Text");
    Node(text).stretch(0);
    // Replaces the size delta of the stretch so that the inset applies to left and right but not
    // to the height. The placeholder gets the same rectangle, so the hint stands exactly where the
    // typed text will begin.
    text.transform().setSizeDelta({-2 * inset, 0});
    engine::Text& typed = TextOn(text, "", theme::TextRole::Body);
    typed.setAlignment(engine::HAlign::Left);
    // One line: an address or a key is cut at the field's end, not wrapped.
    typed.setWrap(false);
    typed.setOverflow(engine::Overflow::Ellipsis);
    field.setTextComponent(&typed);
    engine::Object& placeholder = Child(object, "Placeholder");
    Node(placeholder).stretch(0);
    placeholder.transform().setSizeDelta({-2 * inset, 0});
    engine::Text& shown = TextOn(placeholder, hint, theme::TextRole::Body);
    shown.setAlignment(engine::HAlign::Left);
    shown.setColor(theme::kTextMuted);
    shown.setWrap(false);
    shown.setOverflow(engine::Overflow::Ellipsis);
    field.setPlaceholder(&placeholder);
    if (content == FieldContent::Secret) field.setContentType(engine::InputField::ContentType::Password);
    Node node(object);
    node.size(width, theme::kButtonHeight);
    // The field is returned by reference and belongs to the object, so the result must not be used
    // after that object is destroyed.
    return {node, field};
}

}  // namespace ui
