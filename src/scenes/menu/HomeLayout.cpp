// The home screen: the slideshow fills the screen, quieted at the top and the bottom; the game's
// name stands over it, the buttons come up from below, and Like comes in from the left.
#include <algorithm>
#include <array>

#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Shadow.h"
#include "engine/draw/Text.h"
#include "menus/HomeAnimationImage.h"
#include "menus/HomeScreenAnimationTween.h"
#include "menus/HomeScreenViewController.h"
#include "menus/HomeSlideshowRules.h"
#include "menus/MenuScreens.h"
#include "scenes/menu/MenuParts.h"
#include "scenes/menu/MenuTemplates.h"

namespace scenes::menu {

namespace {

// The slideshow's pictures are 4:3; a pan moves a picture this far across the screen.
constexpr float kPictureAspect = 4.0f / 3.0f;
constexpr float kPan = 500;
constexpr std::array<const char*, HomeScreenAnimationTween::kPictureCount> kSlides = {
    "Slideshow/1", "Slideshow/2", "Slideshow/3", "Slideshow/4", "Slideshow/5"};

// The shades quiet the picture where the name and the buttons stand, deep enough under the name
// that it reads over snow and cloud, and clear of the picture's middle.
constexpr float kTopShade = 720;
constexpr float kBottomShade = 560;
constexpr engine::Color kShade{theme::kGround.r, theme::kGround.g, theme::kGround.b, 235};
// The name and its line lift off the picture on a soft shadow of their own.
constexpr engine::Color kTitleShadow{0, 0, 0, 150};
constexpr glm::vec2 kTitleShadowOffset{0, -6};
constexpr float kTitleShadowSoftness = 18;
// The shadow is softened by copies spread over its softness: under the tagline's thin strokes
// copies that far apart would read as a ghost of the words, so its shadow is a tight halo.
constexpr glm::vec2 kTaglineShadowOffset{0, -3};
constexpr float kTaglineShadowSoftness = 4;
constexpr float kTitleTop = 250;
constexpr float kLogoY = 130;
constexpr float kLogoSize = 120;
constexpr float kTaglineY = -112;
constexpr float kButtonsBottom = 230;
constexpr float kPlayY = 86;
constexpr glm::vec2 kPlaySize{520, 140};
constexpr float kRowY = -96;
constexpr float kRowSpread = 190;
constexpr glm::vec2 kRowButton{340, 120};

// A picture of the slideshow, sized to cover the screen at the end of its move.
ui::Node Slide(engine::Object& parent, std::string name, glm::vec2 cover) {
    glm::vec2 size = cover;
    size.x = std::max(size.x, size.y * kPictureAspect);
    size.y = size.x / kPictureAspect;
    return Picture(parent, std::move(name), size);
}

void Build(engine::Object& root) {
    engine::World& world = root.world();
    ui::Node(root).stretch();
    auto& home = root.add<HomeScreenViewController>();
    const float width = theme::kCanvasHeight * world.screen().aspect();
    const float height = theme::kCanvasHeight;
    const float panX = menus::HorizontalPanDistance(width / height);
    const float panY = menus::kVerticalPanDistance;

    ui::Node show = ui::Panel(root, "Slideshow");
    std::array<engine::RawImage*, HomeScreenAnimationTween::kPictureCount> pictures{};
    pictures[0] = Slide(show, "Slide 1", {width, height}).object().get<engine::RawImage>();
    // Panned pictures move from their start to where the loop ends them (panX, panY); a holder
    // puts that move about the screen's middle.
    auto panned = [&](int index, bool across) {
        const std::string n = std::to_string(index + 1);
        ui::Node holder = ui::Panel(show, "Pan " + n);
        ui::Node slide = Slide(holder, "Slide " + n,
                               across ? glm::vec2{width + kPan, height} : glm::vec2{width, height + kPan});
        if (across) {
            holder.at(-(panX - kPan / 2), 0);
            slide.at(panX - kPan, 0);
        } else {
            holder.at(0, -(panY + kPan / 2));
            slide.at(0, panY + kPan);
        }
        slide.object().add<HomeAnimationImage>();
        pictures[static_cast<std::size_t>(index)] = slide.object().get<engine::RawImage>();
    };
    panned(1, true);
    panned(2, false);
    pictures[3] = Slide(show, "Slide 4", {width, height}).object().get<engine::RawImage>();
    panned(4, true);
    ui::Node cover = ui::Panel(show, "White Slide");
    auto& white = cover.object().add<engine::Image>();
    // The pictures cross through the slate of the ground, which keeps the name over them legible.
    white.setColor(theme::kGround);
    // Clear at first: the first picture is there as the menu opens, without a flash of white.
    white.setAlpha(0);
    white.setRaycastTarget(false);
    auto& slideshow = show.object().add<HomeScreenAnimationTween>();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        slideshow.animationImageArray[i] = engine::Handle<engine::RawImage>(pictures[i]);
        slideshow.resourceSpriteArray[i] = kSlides[i];
    }
    slideshow.whiteSlide = engine::Handle<engine::Image>(&white);
    slideshow.canvasRectTransform = root.handle();

    Fade(root, "Shade - Top", kTopShade, kShade, false);
    Fade(root, "Shade - Bottom", kBottomShade, kShade, true);

    ui::Node title = ui::Panel(root, "Title").anchor({0.5f, 1}).size(1400, 400).at(0, -kTitleTop);
    ui::Icon(title, "Logo", engine::icons::kPuzzle, kLogoSize, theme::kAccent).at(0, kLogoY);
    ui::Node name = ui::Label(title, "Name", "Tessora", theme::TextRole::Display).size(1200, 200).at(0, 0);
    ui::Node tagline =
        ui::Label(title, "Tagline", "Jigsaw puzzles for a quiet evening", theme::TextRole::Body)
            .size(1200, 70)
            .at(0, kTaglineY);
    struct Lift {
        const ui::Node* line;
        glm::vec2 offset;
        float softness;
    };
    for (const Lift& l : {Lift{&name, kTitleShadowOffset, kTitleShadowSoftness},
                          Lift{&tagline, kTaglineShadowOffset, kTaglineShadowSoftness}}) {
        auto& lift = l.line->object().add<engine::Shadow>();
        lift.setEffectColor(kTitleShadow);
        lift.setEffectDistance(l.offset);
        lift.setSoftness(l.softness);
    }

    // The shop stands left of Settings when the scene holds one; else Settings stands alone.
    const bool shop = world.hasTemplate("Menu - Shop");
    ui::Node buttons = ui::Panel(root, "Buttons").anchor({0.5f, 0}).size(900, 400).at(0, kButtonsBottom);
    ui::ButtonNode play = ui::Button(buttons, "Play").size(kPlaySize.x, kPlaySize.y).at(0, kPlayY);
    play.onTap(home, &HomeScreenViewController::OnPlayPressed);
    ui::ButtonNode shopButton = ui::Button(buttons, "Shop", ui::ButtonRole::Secondary)
                                    .size(kRowButton.x, kRowButton.y)
                                    .at(-kRowSpread, kRowY)
                                    .onTap(home, &HomeScreenViewController::OpenShop);
    if (!shop) shopButton.hidden();
    ui::ButtonNode settings = ui::Button(buttons, "Settings", ui::ButtonRole::Secondary)
                                  .size(kRowButton.x, kRowButton.y)
                                  .at(shop ? kRowSpread : 0, kRowY)
                                  .onTap(home, &HomeScreenViewController::OnSettingsPressed);

    ui::Node likeCorner =
        ui::Panel(root, "Like").anchor({0, 0}).size(theme::kIconButtonSize, theme::kIconButtonSize);
    likeCorner.at(theme::kMargin + theme::kIconButtonSize / 2, theme::kMargin + theme::kIconButtonSize / 2);
    ui::ButtonNode like = ui::IconButton(likeCorner, "Like", engine::icons::kFavorite)
                              .onTap(home, &HomeScreenViewController::OnLikeUsPressed);

    ui::Node blocker = TouchArea(root, "Blocker").hidden();

    home.homeAnimationObject = show.object().handle();
    home.buttonPlay = play.object().handle();
    home.buttonShop = shopButton.object().handle();
    home.buttonSettings = settings.object().handle();
    home.buttonFacebook = like.object().handle();
    home.blocker = blocker.object().handle();
    home.tweenAnimation = engine::Handle<HomeScreenAnimationTween>(&slideshow);
    // The collection screen waits under the home screen.
    if (engine::Object* canvas = root.parent() ? root.parent()->parent() : nullptr) {
        if (engine::Object* collection = canvas->find(menus::kCollectionPanel))
            home.collection = collection->handle();
    }
}

}  // namespace

void RegisterHomeTemplate(engine::World& world) {
    world.registerTemplate(kHomeTemplate, Build);
}

}  // namespace scenes::menu
