/*
 * Registers a tile template and a scene for trying out the devtools components. Nothing is built
 * until the scene is: its builder then makes the canvas with TestCompression on it, a pointer with
 * its target, a card that a button opens, and a panel at the right that is given the tile's name
 * and picture.
 */
#include "scenes/devtools/TestComponentsLayout.h"

#include "core/KTResources.h"
#include "devtools/FbTestButton.h"
#include "devtools/KTTestScript.h"
#include "devtools/RightPanelLayer.h"
#include "devtools/TestCompression.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Image.h"
#include "engine/render/Icons.h"
#include "scenes/ui/Layout.h"

namespace scenes {

namespace {

// The tile picture, brought to the tile's size by the panel's own resize.
constexpr const char* kTilePicture = "ui/board/frame_corner";
constexpr float kTileSide = RightPanelLayer::kTileHeight;
constexpr float kPanelWidth = kTileSide;
constexpr float kMarkSize = 140;

// Gives null when there are no resources, no such picture or no loadable file, so the scene is
// still built without it.
engine::TexturePtr TilePicture(const KTResources* resources) {
    auto path = resources ? resources->Path(kTilePicture) : std::nullopt;
    if (!path) return nullptr;
    auto loaded = engine::Texture::Load(path->string());
    if (!loaded) return nullptr;
    return RightPanelLayer::resizeTexture(**loaded, static_cast<int>(kTileSide), static_cast<int>(kTileSide),
                                          RightPanelLayer::kBilinear);
}

void BuildTile(engine::Object& root) {
    ui::Node tile(root);
    tile.object().transform().makeRect();
    // Anchor and pivot are both the middle of the top edge, so a tile's position is measured down
    // from its parent's top.
    tile.anchor({0.5f, 1.0f}).pivot({0.5f, 1.0f}).size(kTileSide, kTileSide);
    auto& image = tile.object().add<engine::Image>();
    image.setPreserveAspect(true);
    // The picture takes no touches, which leaves them to whatever lies beneath it.
    image.setRaycastTarget(false);
}

// The target stands 300 right of the pointer and 400 above it, 500 away in a straight line.
void Pointer(engine::Object& canvas) {
    ui::Node target = ui::Icon(canvas, "Target", engine::icons::kStar, kMarkSize).at(-300, 300);
    // The arrow, turned a quarter, points along the pointer's up direction.
    engine::Object& arrow = canvas.createChild("Pointer");
    arrow.transform().makeRect();
    // The quarter turn goes on the arrow inside, so the pointer's own rotation starts at zero.
    ui::Node pointer(arrow);
    pointer.size(kMarkSize, kMarkSize).at(-600, -100);
    ui::Icon(pointer.object(), "Arrow", engine::icons::kForward, kMarkSize)
        .object()
        .transform()
        .setLocalRotationZ(90);
    pointer.object().add<KTTestScript>()._origPos = target.object().handle();
}

void GameEnding(engine::Object& canvas) {
    ui::Node menu = ui::Card(canvas, "Game Ending", {700, 400}).at(0, 0);
    ui::Label(menu.object(), "Title", "Game ending", theme::TextRole::Title).size(600, 90);
    // The button is a child of the canvas, not of the card, so it stays in view while the card is
    // hidden.
    ui::ButtonNode button =
        ui::Button(canvas, "Show game ending").size(520, theme::kButtonHeight).at(0, -500);
    auto& test = button.object().add<FbTestButton>();
    test.GameEndingMenu = menu.object().handle();
    button.onTap(test, &FbTestButton::ShowGameEnding);
    // Hidden last, once the card is filled and the button's component holds its handle.
    menu.object().setActive(false);
}

void RightPanel(engine::Object& canvas, const KTResources* resources) {
    ui::Node panel = ui::Panel(canvas, "Right Panel");
    // The panel's bottom right corner stands 60 in from the screen's right edge and 60 below its
    // top. It is one tile wide and starts with no height.
    panel.anchor({1.0f, 1.0f}).pivot({1.0f, 0.0f}).size(kPanelWidth, 0).at(-60, -60);
    auto& layer = panel.object().add<RightPanelLayer>();
    layer.panel = panel.object().handle();
    // The layer knows its tile by template name, so this must be the name registered below.
    layer.tileThumbnail = kTestComponentsTile;
    layer.tileSprite = TilePicture(resources);
}

}  // namespace

void RegisterTestComponentsScene(engine::World& world, const KTResources* resources) {
    world.registerTemplate(kTestComponentsTile, BuildTile);
    // The resources pointer is captured and read when the scene is built, so what it points to
    // must live until then; null is allowed.
    world.registerScene(kTestComponentsScene, [resources](engine::Scene& scene) {
        ui::Node canvas = ui::Canvas(scene, kTestComponentsScene, 0);
        ui::Ground(canvas);
        canvas.object().add<TestCompression>();
        ui::Label(canvas, "Title", "Test components", theme::TextRole::Title).size(900, 90).at(0, 650);
        Pointer(canvas.object());
        GameEnding(canvas.object());
        RightPanel(canvas.object(), resources);
    });
}

}  // namespace scenes
