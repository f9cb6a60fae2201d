/*
 * Builds one screen of working widgets out of objects and components. Small helpers each make a
 * child under the parent they are given, dress it and hand it back, and BuildWidgetGallery strings
 * them into three cards side by side. One Shapes value, made at the start of the build, goes
 * through the helpers that need rounded pictures. The build ends by binding Play, the volume
 * slider and the search field to a GalleryStatus, which rewrites a line of text at their events.
 * Start values are set without notifying, before that binding.
 */
#include "engine/ui/WidgetGallery.h"

#include <fmt/format.h>

#include <string>

#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"
#include "engine/render/Icons.h"
#include "engine/render/Shapes.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/RowLayoutGroup.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

namespace engine {
namespace {

// The house look: deep slate grounds, warm off-white text, amber for the main action, teal for
// progress.
constexpr Color kGround{24, 30, 40, 255};
constexpr Color kCard{40, 49, 64, 255};
constexpr Color kRaised{58, 69, 88, 255};
constexpr Color kText{245, 238, 226, 255};
constexpr Color kMuted{184, 178, 168, 255};
constexpr Color kAmber{242, 169, 59, 255};
constexpr Color kAmberPressed{196, 132, 40, 255};
constexpr Color kTeal{56, 178, 172, 255};
constexpr Color kDisabled{88, 96, 110, 255};
constexpr Color kOnAmber = kGround;

constexpr float kMargin = 60;
constexpr float kGap = 40;
constexpr float kCardRadius = 40;
constexpr float kCardPadding = 44;
constexpr float kButtonHeight = 130;  // touch targets are 110 or more
constexpr float kTitleSize = 52;
constexpr float kBodySize = 40;
constexpr float kSmallSize = 34;  // the smallest text of the game
constexpr float kShadowDrop = 12;
constexpr float kShadowSoftness = 24;
constexpr float kRingWidth = 6;

// Rounded shapes are drawn once, at a corner radius in canvas units, and nine-sliced.
struct Shapes {
    ShapeLibrary library;
    // The picture is just large enough to slice: radius 65 gives 132 by 132, two corners of 65
    // with two pixels between them to stretch. The size drops any fraction of the radius while the
    // drawing gets it whole, so keep radii to whole numbers.
    TexturePtr rounded(float radius) {
        const int r = static_cast<int>(radius);
        return library.roundedRect(2 * r + 2, 2 * r + 2, radius);
    }
};

// A child that follows its parent's size: the anchors span the parent and the size delta is what
// is added to that span. Callers inset it with a negative delta, so -60 in width leaves 30 free on
// either side while it stays centred.
Object& stretched(Object& parent, const std::string& name) {
    Object& o = parent.createChild(name);
    o.transform().setAnchors({0, 0}, {1, 1});
    o.transform().setSizeDelta({0, 0});
    // Made a rectangle, an object keeps where it stood (its parent's pivot); it belongs centred.
    o.transform().setAnchoredPosition({0, 0});
    return o;
}

// Size comes from slicing and colour from the Image, so the shape need not be drawn for either. A
// radius of half the height makes a pill, as 65 on a button 130 high, and a circle when the width
// is the same too, as 38 on a dot of 76.
Image& roundedImage(Shapes& shapes, Object& o, Color color, float radius) {
    Image& image = o.add<Image>();
    image.setTexture(shapes.rounded(radius));
    image.setType(ImageType::Sliced);
    // The corners keep their size; the two middle rows and columns of the picture stretch.
    image.setBorder({radius, radius, radius, radius});
    image.setColor(color);
    return image;
}

// Puts the Text on the object itself, which suits a child that a layout group measures by its
// words. Use label() for an object that carries an Image or is laid out by hand.
Text& textOn(Object& o, const std::string& text, float size, FontFace face, Color color,
             HAlign align = HAlign::Center) {
    Text& t = o.add<Text>();
    TextStyle style;
    style.face = face;
    style.size = size;
    // Words too wide for their box shrink, but not below the smallest text: a title goes from 52
    // down to 34 at most. The min keeps the lower limit from exceeding the size itself when a
    // caller asks for less than 34.
    style.minSize = std::min(size, kSmallSize);
    style.align = align;
    style.valign = VAlign::Middle;
    style.wrap = false;
    style.overflow = Overflow::Shrink;
    t.setStyle(style);
    t.setText(text);
    t.setColor(color);
    // Words stay out of hit tests, so a tap on them lands on the widget's own picture behind.
    t.setRaycastTarget(false);
    return t;
}

Text& label(Object& parent, const std::string& text, float size, FontFace face, Color color,
            HAlign align = HAlign::Center) {
    return textOn(stretched(parent, "Label"), text, size, face, color, align);
}

// A fixed height in a column: preferred, and no share of the room left over.
void height(Object& o, float h) {
    auto& e = o.add<LayoutElement>();
    e.setPreferredHeight(h);
    e.setFlexibleHeight(0);
}

// The disabled colour is shared, so a disabled widget looks the same whatever its normal colour
// is.
SelectableLook tint(Color normal, Color pressed) {
    SelectableLook look;
    look.normal = normal;
    look.pressed = pressed;
    look.disabled = kDisabled;
    return look;
}

Object& card(Shapes& shapes, Object& parent, const std::string& title) {
    Object& o = parent.createChild("Card - " + title);
    roundedImage(shapes, o, kCard, kCardRadius);
    auto& shadow = o.add<Shadow>();
    shadow.setEffectColor({0, 0, 0, 140});
    shadow.setEffectDistance({0, -kShadowDrop});
    shadow.setSoftness(kShadowSoftness);
    // Zero minimum and preferred widths override what the contents ask for, and equal flexible
    // shares then split the row: 1800 units for three cards give 600 each. Without this a card
    // with longer words would come out wider.
    auto& share = o.add<LayoutElement>();
    share.setMinWidth(0);
    share.setPreferredWidth(0);
    share.setFlexibleWidth(1);
    auto& column = o.add<VerticalLayoutGroup>();
    column.setPadding({kCardPadding, kCardPadding, kCardPadding, kCardPadding});
    column.setSpacing(28);
    column.setControlChildSize(true, true);
    // Children fill the card's width but are not stretched in height, so spare height goes only to
    // a child that asks for it with a flexible height, as the list of packs does.
    column.setForceExpand(true, false);
    Object& heading = o.createChild("Title");
    height(heading, 70);
    label(heading, title, kTitleSize, FontFace::Bold, kText, HAlign::Left);
    return o;
}

Button& button(Shapes& shapes, Object& parent, const std::string& name, const std::string& text, Color color,
               Color pressed, Color textColor, char32_t icon = 0) {
    Object& o = parent.createChild("Button - " + name);
    height(o, kButtonHeight);
    roundedImage(shapes, o, color, kButtonHeight / 2);
    Button& b = o.add<Button>();
    b.setLook(tint(color, pressed));
    Object& row = stretched(o, "Content");
    // Icon and word keep their own widths and are centred as one group. Expanding them in width
    // would push them apart across the button.
    auto& h = row.add<HorizontalLayoutGroup>();
    h.setChildAlignment(ChildAlignment::Center);
    h.setSpacing(16);
    h.setControlChildSize(true, true);
    h.setForceExpand(false, true);
    // Zero means no icon: no child is made, and the word alone is centred.
    if (icon) textOn(row.createChild("Icon"), IconText(icon), 64, FontFace::Icons, textColor);
    textOn(row.createChild("Word"), text, 48, FontFace::SemiBold, textColor);
    return b;
}

// The piece counts: square toggles in a row, the chosen one amber.
void pieceCounts(Shapes& shapes, Object& parent) {
    Object& row = parent.createChild("Piece Counts");
    height(row, kButtonHeight);
    auto& h = row.add<HorizontalLayoutGroup>();
    h.setSpacing(18);
    h.setControlChildSize(true, true);
    h.setForceExpand(true, true);
    auto& group = row.add<ToggleGroup>();
    for (int count : {42, 72, 143, 288, 550}) {
        Object& o = row.createChild(fmt::format("Toggle - {}", count));
        roundedImage(shapes, o, kRaised, 28);
        Toggle& t = o.add<Toggle>();
        t.setLook(tint(kRaised, kCard));
        // The chosen count wears an amber ring: the accent, without dark words on it.
        Object& on = stretched(o, "On");
        t.setGraphic(&roundedImage(shapes, on, kAmber, 28));
        on.get<Image>()->setRaycastTarget(false);
        // A smaller shape in the toggle's own colour covers the middle of the amber one and leaves
        // 6 units of it showing all round. It is 12 less each way, and its radius of 22 against 28
        // keeps the band even at the corners. The number is added after both so that it stays
        // readable on top.
        Object& inside = stretched(on, "Inside");
        inside.transform().setSizeDelta({-2 * kRingWidth, -2 * kRingWidth});
        roundedImage(shapes, inside, kRaised, 28 - kRingWidth).setRaycastTarget(false);
        label(o, std::to_string(count), kBodySize, FontFace::SemiBold, kText);
        // The state is set before the toggle joins the group, so the group gets its members with
        // exactly one of them, 143, already on.
        t.setIsOnWithoutNotify(count == 143);
        t.setGroup(&group);
    }
}

// An on/off switch with its words: a pill whose knob shows while on.
Toggle& onOffSwitch(Shapes& shapes, Object& parent, const std::string& name, bool on) {
    Object& row = parent.createChild("Toggle - " + name);
    height(row, 110);
    Object& words = stretched(row, "Words");
    label(words, name, kBodySize, FontFace::Medium, kText, HAlign::Left);
    Object& pill = row.createChild("Switch");
    // The row has no layout group, so anchors place the pill: its right middle sits on the row's
    // right middle.
    pill.transform().setAnchors({1, 0.5f}, {1, 0.5f});
    pill.transform().setPivot({1, 0.5f});
    pill.transform().setSize({180, 96});
    pill.transform().setAnchoredPosition({0, 0});
    roundedImage(shapes, pill, kRaised, 48);
    // The Toggle is on the pill, not on the row, so the pill takes the taps and the words beside
    // it do not.
    Toggle& t = pill.add<Toggle>();
    t.setLook(tint(kRaised, kCard));
    // The grey dot shows the off state. While on, the teal picture added after it spans the pill
    // and hides it, with a light dot of its own at the right end. Both dots stand 10 in from their
    // end, the same as the room above and below them: (96 - 76) / 2.
    Object& off = pill.createChild("Off Dot");
    off.transform().setAnchors({0, 0.5f}, {0, 0.5f});
    off.transform().setPivot({0, 0.5f});
    off.transform().setSize({76, 76});
    off.transform().setAnchoredPosition({10, 0});
    roundedImage(shapes, off, kMuted, 38).setRaycastTarget(false);
    Object& knob = stretched(pill, "Knob");
    Image& k = roundedImage(shapes, knob, kTeal, 48);
    k.setRaycastTarget(false);
    Object& dot = knob.createChild("Dot");
    dot.transform().setAnchors({1, 0.5f}, {1, 0.5f});
    dot.transform().setPivot({1, 0.5f});
    dot.transform().setSize({76, 76});
    dot.transform().setAnchoredPosition({-10, 0});
    roundedImage(shapes, dot, kText, 38).setRaycastTarget(false);
    t.setGraphic(&k);
    t.setIsOnWithoutNotify(on);
    return t;
}

// Makes two widgets: a slider with a handle to drag, or, when not interactable, a progress bar
// without a handle whose track runs the full width.
Slider& slider(Shapes& shapes, Object& parent, const std::string& name, float value, bool interactable) {
    Object& o = parent.createChild("Slider - " + name);
    height(o, 110);
    Slider& s = o.add<Slider>();
    // The handle's half-width is left free at either end so that it never leaves the slider.
    Object& track = stretched(o, "Track");
    track.transform().setAnchors({0, 0.5f}, {1, 0.5f});
    track.transform().setSizeDelta({interactable ? -60.0f : 0.0f, 24});
    track.transform().setAnchoredPosition({0, 0});
    roundedImage(shapes, track, kRaised, 12);
    Object& fill = stretched(track, "Fill");
    roundedImage(shapes, fill, kTeal, 12).setRaycastTarget(false);
    s.setFillRect(&fill);
    if (interactable) {
        Object& handle = track.createChild("Handle");
        handle.transform().setSize({60, 60});
        handle.transform().setAnchoredPosition({0, 0});
        Image& knob = roundedImage(shapes, handle, kText, 30);
        s.setHandleRect(&handle);
        s.setTargetGraphic(&knob);
        s.setLook(tint(kText, kMuted));
    } else {
        // A progress bar is not interactable by nature. With no transition in its look it is not
        // shown as a disabled control.
        SelectableLook none;
        none.transition = SelectableLook::Transition::None;
        s.setLook(none);
        s.setInteractable(false);
    }
    // The range and the rounding are settled before the value that depends on them. Out of 10, the
    // bar's 6.4 fills 64%, matching the words above it; whole numbers stay off for it because they
    // would lose the fraction.
    s.setRange(0, 10);
    s.setWholeNumbers(interactable);
    s.setValueWithoutNotify(value);
    return s;
}

// `password` picks both the icon and the content type. The typed text and the hint get the same
// rectangle, so the hint stands where typing will appear.
InputField& field(Shapes& shapes, Object& parent, const std::string& name, const std::string& hint,
                  bool password) {
    Object& o = parent.createChild("Input - " + name);
    height(o, 120);
    roundedImage(shapes, o, kGround, 60);
    InputField& f = o.add<InputField>();
    // Both colours are the same on purpose of the look: a press does not change the field's
    // ground.
    f.setLook(tint(kGround, kGround));
    Object& icon = o.createChild("Icon");
    icon.transform().setAnchors({0, 0}, {0, 1});
    icon.transform().setPivot({0, 0.5f});
    icon.transform().setSizeDelta({100, 0});
    icon.transform().setAnchoredPosition({20, 0});
    label(icon, IconText(password ? icons::kPerson : icons::kSearch), 56, FontFace::Icons, kMuted);
    Object& area = stretched(o, "Text Area");
    area.transform().setAnchors({0, 0}, {1, 1});
    // Taking 140 off the width leaves 70 on each side, and the shift of 30 makes that 100 on the
    // left and 40 on the right. The icon of 56 is centred 70 from the left edge, so it ends at
    // about 98, just before the text. Change these numbers together, here and for the placeholder.
    area.transform().setSizeDelta({-140, 0});
    area.transform().setAnchoredPosition({30, 0});
    f.setTextComponent(&label(area, "", kBodySize, FontFace::Regular, kText, HAlign::Left));
    Object& placeholder = stretched(o, "Placeholder");
    placeholder.transform().setSizeDelta({-140, 0});
    placeholder.transform().setAnchoredPosition({30, 0});
    label(placeholder, hint, kBodySize, FontFace::Regular, kMuted, HAlign::Left);
    f.setPlaceholder(&placeholder);
    if (password) f.setContentType(InputField::ContentType::Password);
    return f;
}

// A vertical list of rows in a masked view, its content grown by its rows.
void rowList(Shapes& shapes, Object& parent) {
    Object& view = parent.createChild("List - Packs");
    // The only flexible height in its card, so the list takes what the title and the strip leave.
    view.add<LayoutElement>().setFlexibleHeight(1);
    roundedImage(shapes, view, kGround, 28);
    view.add<Mask>();
    auto& scroll = view.add<ScrollRect>();
    scroll.setHorizontal(false);
    Object& content = view.createChild("Content");
    // Anchored and pivoted at the top edge, the content grows downwards and its first row stays at
    // the top of the view.
    content.transform().setAnchors({0, 1}, {1, 1});
    content.transform().setPivot({0.5f, 1});
    content.transform().setSizeDelta({0, 0});
    auto& rows = content.add<VerticalLayoutGroup>();
    rows.setPadding({16, 16, 16, 16});
    rows.setSpacing(12);
    rows.setControlChildSize(true, true);
    rows.setForceExpand(true, false);
    // Sets the content's height from its rows, which is what gives the view something to scroll: 8
    // rows of 120, 7 gaps of 12 and twice 16 of padding make 1076.
    content.add<ContentSizeFitter>().setVerticalFit(ContentSizeFitter::Fit::PreferredSize);
    scroll.setContent(&content);
    const char* names[] = {"Autumn Leaves", "Harbours", "Lighthouses", "Mountain Lakes",
                           "Old Towns",     "Gardens",  "Winter",      "Deserts"};
    for (const char* n : names) {
        Object& row = content.createChild(std::string("Row - ") + n);
        height(row, 120);
        roundedImage(shapes, row, kRaised, 24);
        row.add<Button>().setLook(tint(kRaised, kCard));
        Object& words = stretched(row, "Words");
        words.transform().setSizeDelta({-60, 0});
        label(words, n, kBodySize, FontFace::Medium, kText, HAlign::Left);
    }
}

// A horizontal strip of picture cells, as the film strip shows a pack.
void strip(Shapes& shapes, Object& parent) {
    Object& view = parent.createChild("Strip - Pictures");
    height(view, 240);
    view.add<Mask>();
    auto& scroll = view.add<ScrollRect>();
    scroll.setVertical(false);
    Object& content = view.createChild("Content");
    // The list turned on its side: full height, held at the left edge, so that it grows to the
    // right.
    content.transform().setAnchors({0, 0}, {0, 1});
    content.transform().setPivot({0, 0.5f});
    auto& row = content.add<HorizontalLayoutGroup>();
    row.setSpacing(20);
    row.setControlChildSize(true, true);
    row.setForceExpand(false, true);
    // Six cells of 300 and five gaps of 20 make the content 1900 wide.
    content.add<ContentSizeFitter>().setHorizontalFit(ContentSizeFitter::Fit::PreferredSize);
    scroll.setContent(&content);
    const Color tones[] = {{92, 122, 160, 255}, {160, 112, 84, 255}, {84, 140, 110, 255},
                           {150, 96, 130, 255}, {120, 130, 70, 255}, {70, 110, 150, 255}};
    int n = 0;
    for (Color c : tones) {
        Object& cell = content.createChild(fmt::format("Cell - {}", ++n));
        cell.add<LayoutElement>().setPreferredWidth(300);
        roundedImage(shapes, cell, c, 24);
        cell.add<Button>().setLook(tint(c, kCard));
        label(cell, IconText(icons::kPhoto), 96, FontFace::Icons, kText);
    }
}

void grid(Shapes& shapes, Object& parent) {
    Object& o = parent.createChild("Grid - Colours");
    // Room for two rows, 120 + 20 + 120 = 260. Eight swatches therefore need four across, which
    // takes 540 units of width; a narrower card or more swatches needs a greater height here.
    height(o, 280);
    auto& g = o.add<GridLayoutGroup>();
    g.setCellSize({120, 120});
    g.setSpacing({20, 20});
    g.setChildAlignment(ChildAlignment::Center);
    for (int i = 0; i < 8; ++i) {
        Object& cell = o.createChild(fmt::format("Swatch - {}", i + 1));
        roundedImage(shapes, cell, i % 2 ? kTeal : kRaised, 20);
    }
}

// Answers the gallery's buttons and values in words, so that a look shows they work.
class GalleryStatus : public Component {
  public:
    // The line is stored first because show() writes to it. The closing show() fills the line
    // before any event has come.
    void bind(Button& play, Slider& volume, InputField& search, Text& line) {
        line_ = &line;
        play.onClick.subscribe(this, &GalleryStatus::played);
        volume.onValueChanged.subscribe(this, &GalleryStatus::volumeChanged);
        search.onEndEdit.subscribe(this, &GalleryStatus::searched);
        show();
    }

  private:
    void played() {
        ++plays_;
        show();
    }
    void volumeChanged(float v) {
        volume_ = v;
        show();
    }
    void searched(const std::string& text) {
        // An empty search is kept too, and takes the searched words off the line again.
        searched_ = text;
        show();
    }
    void show() {
        // Until bind() has run there is no line to write to.
        if (!line_) return;
        // The cast drops any fraction; the volume slider moves in whole numbers, so nothing is
        // lost.
        std::string s = fmt::format("Played {}  ·  Volume {}", plays_, static_cast<int>(volume_));
        if (!searched_.empty()) s += fmt::format("  ·  Searched \u201C{}\u201D", searched_);
        line_->setText(s);
    }

    Handle<Text> line_;
    int plays_ = 0;
    // Must match the start value BuildWidgetGallery gives the volume slider: bind() does not read
    // the slider, so the line would show a wrong volume until the first change.
    float volume_ = 7;
    std::string searched_;
};

}  // namespace

Object& BuildWidgetGallery(Scene& scene) {
    // Needed only during the build. The pictures are shared, so those in use outlive the library.
    Shapes shapes;
    // Asks the world, not the scene, since another scene may already have brought an event system.
    if (!EventSystem::current(scene.world())) scene.createObject("EventSystem").add<EventSystem>();
    Object& root = scene.createObject("Canvas - Gallery");
    root.add<Canvas>();
    // Made first so that it lies behind everything else on the canvas.
    stretched(root, "Ground").add<Image>().setColor(kGround);

    Object& page = stretched(root, "Page");
    auto& columns = page.add<HorizontalLayoutGroup>();
    // The extra 90 at the bottom keeps the cards off the status line. That line reaches from 10 to
    // 100 above the bottom edge and the cards end at 150.
    columns.setPadding({kMargin, kMargin, kMargin, kMargin + 90});
    columns.setSpacing(kGap);
    columns.setControlChildSize(true, true);
    columns.setForceExpand(true, true);

    // Three columns of one width, whatever each holds.
    Object& buttons = card(shapes, page, "Buttons");
    Button& play = button(shapes, buttons, "Play", "Play", kAmber, kAmberPressed, kOnAmber, icons::kPlay);
    button(shapes, buttons, "Shop", "Shop", kRaised, kCard, kText, icons::kShoppingBag);
    button(shapes, buttons, "Archive", "Archive", kRaised, kCard, kText, icons::kArchive)
        .setInteractable(false);
    pieceCounts(shapes, buttons);
    onOffSwitch(shapes, buttons, "Music", true);
    onOffSwitch(shapes, buttons, "Timer", false);

    Object& values = card(shapes, page, "Values");
    Slider& volume = slider(shapes, values, "Volume", 7, true);
    Object& progressWords = values.createChild("Progress Words");
    height(progressWords, 50);
    label(progressWords, "Downloading  64%", kSmallSize, FontFace::Regular, kMuted, HAlign::Left);
    slider(shapes, values, "Download", 6.4f, false);
    InputField& search = field(shapes, values, "Search", "Search packs", false);
    // Not bound to the status line, so what is typed here is not repeated there.
    field(shapes, values, "Password", "Password", true);
    grid(shapes, values);

    Object& lists = card(shapes, page, "Lists");
    rowList(shapes, lists);
    strip(shapes, lists);

    // A child of the canvas and not of the page, whose layout group would make it a fourth column.
    // Its width is the canvas less both margins, which lines it up with the cards.
    Object& status = root.createChild("Status");
    status.transform().setAnchors({0, 0}, {1, 0});
    status.transform().setPivot({0.5f, 0});
    status.transform().setSizeDelta({-2 * kMargin, 90});
    status.transform().setAnchoredPosition({0, 10});
    Text& line = label(status, "", kSmallSize, FontFace::Regular, kMuted, HAlign::Left);
    status.add<GalleryStatus>().bind(play, volume, search, line);
    return root;
}

void RegisterWidgetGallery(World& world) {
    // Nothing is built here: the world gets a function to call with the scene to fill.
    world.registerScene(kWidgetGalleryScene, [](Scene& scene) { BuildWidgetGallery(scene); });
}

}  // namespace engine
