/*
 * Builds the puzzle scene's objects in code, with no piece on the board yet, and later sets a
 * board into them. BuildPuzzleLayout makes the cameras first, since the tray's canvas draws
 * through one of them, then the table, frames, board containers, tray and progress card, and last
 * the input component, which is given containers made before it. Each part writes its handles into
 * one PuzzleLayout, and the play half wires its components from that result. PlaceBoard is a
 * separate, later step: it needs the layout's play area and the templates that
 * RegisterBoardTemplates registers under the same names.
 */
#include "scenes/puzzle/PuzzleLayout.h"

#include "board/Board.h"
#include "board/TrayLayout.h"
#include "board/hud/KTGameLoadingProgress.h"
#include "board/hud/Timer.h"
#include "board/tray/FBListViewController.h"
#include "board/view/BorderScript.h"
#include "board/view/KTInputManager.h"
#include "core/GameDirector.h"
#include "core/KTResources.h"
#include "core/KTRunContext.h"
#include "devtools/DevTool.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "scenes/Theme.h"
#include "scenes/ui/Layout.h"

namespace scenes {

namespace {

// The view: the frames' reference width, the tray strip and where the board's home lies.
constexpr float kFrameHalfWidth = board::kFrameReferenceWidth / 2;
// How far left of the screen's middle the frames and the board stand. Both containers use it, so
// frames and pieces stay aligned only while they share this value.
constexpr float kPlayAreaOffset = 124;
// Works together with the cover share below: at home the picture is 0.8 * 2.5 = 2 screens wide,
// and at the smallest elastic zoom 2 * 0.537 = 1.07, just over one screen. Lowering either number
// by much bares the table's edges.
constexpr float kBackgroundHomeScale = 2.5f;
// The table picture's share of the screen: at the board's smallest elastic zoom (0.537, the
// picture at 2.5 times that) it still covers the screen.
constexpr float kBackgroundCover = 0.8f;
constexpr float kTrayCanvasDistance = 100;
// Less than the tray canvas's distance, so that the cover stands between the cameras and the tray
// as well as the board.
constexpr float kCoverDistance = 50;
constexpr float kCoverSide = 100000;

// The tray: its strip, its cells and its clock.
constexpr float kTrayWidth = board::kTrayStripWidth;
constexpr float kClockHeight = 72;
// Room kept above the clock for the corner controls, which the play half places over the tray.
constexpr float kTrayTopSpace = 320;
constexpr engine::Color kTrayGround{30, 38, 49, 236};
constexpr engine::Color kFrameTint{246, 240, 230, 200};
constexpr engine::Color kTableGround{40, 50, 63, 255};

// The progress card over the board while the pieces are cut.
constexpr glm::vec2 kProgressCard{760, 300};
constexpr float kProgressBarWidth = 560;
// The play half's loading tip canvas uses 91, one above this, so the tip draws over the card.
constexpr int kLoadingSortOrder = 90;

engine::Object& Rect(engine::Object& parent, std::string name) {
    engine::Object& o = parent.createChild(std::move(name));
    o.transform().makeRect();
    return o;
}

// The cameras made here stand at the same place, so what covers what between them is settled by
// depth, and what each one draws by its mask.
engine::Camera& MakeCamera(engine::Scene& scene, std::string name, float depth, engine::LayerMask mask) {
    engine::Object& o = scene.createObject(std::move(name));
    o.transform().setLocalPosition({0, 0, -kCameraDistance});
    auto& camera = o.add<engine::Camera>();
    camera.setDepth(depth);
    camera.setCullingMask(mask);
    return camera;
}

// For canvases that live among the world's objects instead of being fitted to a camera. The canvas
// gets no size here; a caller whose children stretch to it must set one, as the sort canvas does.
engine::Canvas& WorldCanvas(engine::Object& o, int layer) {
    auto& canvas = o.add<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::WorldSpace);
    o.setLayer(layer);
    o.transform().setLocalPosition({0, 0, 0});
    return canvas;
}

// Returns null when there is no director, no resources, no such path or no loadable file, so
// callers must cope with missing art.
engine::TexturePtr Art(engine::World& world, const char* name) {
    GameDirector* hub = GameDirector::Instance(world);
    const KTResources* resources = hub ? hub->Context().resources : nullptr;
    if (!resources) return nullptr;
    auto path = resources->Path(name);
    if (!path) return nullptr;
    auto texture = engine::Texture::Load(path->string());
    return texture ? *texture : nullptr;
}

// One frame: four lines and four corners, laid out by its BorderScript when it starts.
void Frame(engine::Object& parent, const char* name, bool outer) {
    engine::World& world = parent.world();
    engine::TexturePtr line = Art(world, "ui/board/frame_line");
    engine::TexturePtr corner = Art(world, "ui/board/frame_corner");
    // Without the art the frame still gets usable sizes: 8 for a line, 24 for a corner.
    const float lineWidth = line ? static_cast<float>(line->width()) : 8;
    const float cornerWidth = corner ? static_cast<float>(corner->width()) : 24;
    engine::Object& frame = Rect(parent, name);
    auto& script = frame.add<BorderScript>();
    script.isOuterBorder = outer;
    auto piece = [&](const char* part, bool isLine, float turn) {
        engine::Object& o = Rect(frame, part);
        auto& image = o.add<engine::Image>();
        image.setTexture(isLine ? line : corner);
        image.setColor(kFrameTint);
        image.setRaycastTarget(false);
        // The outer frame only sets how far the margin cells reach, and is not drawn: its top and
        // bottom lie off every screen, so on a wide one its sides stood on the table as two
        // stray seams.
        image.setEnabled(!outer);
        // Lines start as squares of their own thickness; only their length is left for the layout
        // at start.
        o.transform().setSize(isLine ? glm::vec2{lineWidth, lineWidth} : glm::vec2{cornerWidth, cornerWidth});
        o.transform().setLocalRotationZ(turn);
        return o.handle();
    };
    // Lines run along their length (their height); the corner art is the top-left one.
    script.leftLine = piece("Left Line", true, 0);
    script.rightLine = piece("Right Line", true, 0);
    // A quarter turn lays the line's height, along which it runs, across the screen.
    script.topLine = piece("Top Line", true, 90);
    script.bottomLine = piece("Bottom Line", true, 90);
    script.topLeftCorner = piece("Top Left Corner", false, 0);
    // Turns count anticlockwise, so -90 carries the top-left art clockwise to the top right; 180
    // and 90 do the same for the two bottom corners.
    script.topRightCorner = piece("Top Right Corner", false, -90);
    script.bottomRightCorner = piece("Bottom Right Corner", false, 180);
    script.bottomLeftCorner = piece("Bottom Left Corner", false, 90);
}

void Tray(engine::Scene& scene, engine::Camera& camera, PuzzleLayout& layout) {
    engine::Object& root = scene.createObject("Canvas - Tray");
    root.setLayer(kTrayLayer);
    auto& canvas = root.add<engine::Canvas>();
    canvas.setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas.setWorldCamera(&camera);
    canvas.setPlaneDistance(kTrayCanvasDistance);

    engine::Object& panel = Rect(root, "Tray");
    panel.setLayer(kTrayLayer);
    panel.setTag(PieceGestureDispatcher::kBlockerTag);
    // Anchored to the full height of the right edge, so the zero height in the size delta means
    // "as high as the screen", while the width is fixed.
    panel.transform().setAnchors({1, 0}, {1, 1});
    panel.transform().setPivot({1, 0.5f});
    panel.transform().setSizeDelta({kTrayWidth, 0});
    panel.transform().setAnchoredPosition({0, 0});
    auto& ground = panel.add<engine::Image>();
    ground.setColor(kTrayGround);
    // The tray's collider: pieces under the tray take no finger down or up, and a drop there sends
    // a lone piece back.
    auto& blocker = panel.add<engine::BoxCollider>();
    blocker.setSize({kTrayWidth, theme::kCanvasHeight, 0});
    // The pivot is on the panel's right edge, so the collider's centre must move half a width to
    // the left; at zero, half of the collider would lie off the screen and half of the tray would
    // be open.
    blocker.setCenter({-kTrayWidth / 2, 0, 0});
    layout.trayPanel = panel.handle();

    engine::Object& clock = Rect(panel, "Clock");
    clock.transform().setAnchors({0.5f, 1}, {0.5f, 1});
    clock.transform().setSize({kTrayWidth - 24, kClockHeight - 8});
    // The clock's middle lies 320 + 36 = 356 below the top; being 64 high, it spans 324 to 388.
    clock.transform().setAnchoredPosition({0, -kTrayTopSpace - kClockHeight / 2});
    auto& clockGround = clock.add<engine::Image>();
    clockGround.setColor(theme::kCardRaised);
    clockGround.setRaycastTarget(false);
    engine::Object& label = Rect(clock, "Timer Label");
    ui::Node(label).stretch();
    auto& text = label.add<engine::Text>();
    text.setStyle(theme::StyleFor(theme::TextRole::Body));
    text.setColor(theme::kText);
    text.setAlignment(engine::HAlign::Center);
    text.setText("00:00:00");
    text.setRaycastTarget(false);

    engine::Object& view = Rect(panel, "Tray View");
    view.transform().setAnchors({0.5f, 1}, {0.5f, 1});
    auto& viewImage = view.add<engine::Image>();
    viewImage.setColor({0, 0, 0, 0});
    // The mask clips the cells to the view's rectangle as they scroll, while its own picture stays
    // undrawn.
    view.add<engine::Mask>().setShowMaskGraphic(false);
    auto& scroll = view.add<engine::ScrollRect>();
    scroll.setHorizontal(false);
    scroll.setVertical(true);

    engine::Object& content = Rect(view, "Tray Content");
    content.transform().setAnchors({0, 1}, {1, 1});
    // Pivot and anchors at the top keep the first cells in place while the content grows
    // downwards. The height starts as that of a tray with no cells.
    content.transform().setPivot({0.5f, 1});
    content.transform().setSizeDelta({0, board::TrayContentHeight(0)});
    content.transform().setAnchoredPosition({0, 0});
    scroll.setContent(&content);
    auto& tray = content.add<FBListViewController>();
    tray._scroll = &scroll;
    tray._panel = content.handle();
    layout.tray = &tray;

    auto& timer = panel.add<Timer>();
    timer.timerLabel = &text;
    timer.inventoryPanel = view.handle();
    timer.timerBackground = clock.handle();
    layout.timer = &timer;
}

// The canvas is separate from the board's and has a high sort order, so the card shows over the
// board while it is being cut.
void ProgressCard(engine::Scene& scene, PuzzleLayout& layout) {
    ui::Node canvas = ui::Canvas(scene, "Canvas - Loading", kLoadingSortOrder);
    ui::Node card = ui::Card(canvas, "Progress Bar", kProgressCard);
    card.tag(Board::kProgressBarTag);
    ui::Node stage =
        ui::Label(card, "Stage", "Loading Image", theme::TextRole::Title).at(0, 70).size(660, 90);
    ui::Node percent = ui::Label(card, "Percent", "0%", theme::TextRole::Body).at(0, -70).size(300, 60);
    ui::Node bar = ui::ProgressBar(card, "Bar", kProgressBarWidth);
    bar.at(0, -10);
    auto& slider = bar.object().add<engine::Slider>();
    // The slider only displays progress; a finger must not be able to move it.
    slider.setInteractable(false);
    // Found by name: the fill is the child that ui::ProgressBar makes, so renaming it there would
    // leave the slider without its fill.
    slider.setFillRect(bar.object().find("Fill"));
    slider.setValue(0);
    auto& progress = card.object().add<KTGameLoadingProgress>();
    progress._slider = &slider;
    progress._loadingText = stage.object().get<engine::Text>();
    progress._loadingProgress = percent.object().get<engine::Text>();
    layout.progress = &progress;
}

}  // namespace

PuzzleLayout BuildPuzzleLayout(engine::Scene& scene, bool highResolution) {
    engine::World& world = scene.world();
    DevTool::Ensure(world);
    PuzzleLayout layout;
    layout.highResolution = highResolution;
    // The height is fixed and the width follows the screen's shape: with a height of 1536, a 16:9
    // screen is about 2731 units wide.
    const glm::vec2 screenUnits{theme::kCanvasHeight * world.screen().aspect(), theme::kCanvasHeight};

    engine::Camera& backgroundCamera =
        MakeCamera(scene, "Background Camera", 0, engine::LayerMask::of({kBackgroundLayer}));
    backgroundCamera.setClearColor(theme::kGround);
    // The mask is written as what to leave out, so an object on a new layer shows here unless that
    // layer is added to the list.
    engine::Camera& mainCamera =
        MakeCamera(scene, "Main Camera", kMainCameraDepth,
                   ~engine::LayerMask::of({kBackgroundLayer, kTrayLayer, kCoverLayer}));
    mainCamera.object().setTag(engine::Camera::kMainCameraTag);
    mainCamera.object().add<engine::AudioListener>();
    engine::Camera& trayCamera =
        MakeCamera(scene, "Inventory Camera", kTrayCameraDepth, engine::LayerMask::of({kTrayLayer}));
    layout.mainCamera = &mainCamera;
    layout.inventoryCamera = &trayCamera;

    // The table: a plain ground until the puzzle puts its picture there.
    engine::Object& backgroundCanvas = scene.createObject("Canvas - Background");
    WorldCanvas(backgroundCanvas, kBackgroundLayer);
    engine::Object& background = Rect(backgroundCanvas, "Background");
    background.setTag(KTInputManager::kBackgroundTag);
    background.setLayer(kBackgroundLayer);
    background.transform().setLocalScale(glm::vec3(kBackgroundHomeScale));
    // The play half looks this child up by the name "Picture" to put the chosen background on it,
    // and takes its size as the least area to cover; keep the name.
    engine::Object& picture = Rect(background, "Picture");
    picture.setLayer(kBackgroundLayer);
    picture.transform().setSize(screenUnits * kBackgroundCover);
    auto& table = picture.add<engine::Image>();
    table.setColor(kTableGround);
    table.setRaycastTarget(false);
    layout.background = background.handle();

    engine::Object& boardCanvas = scene.createObject("Canvas - Board");
    WorldCanvas(boardCanvas, engine::kUILayer);
    engine::Object& borders = Rect(boardCanvas, "Borders");
    borders.transform().setLocalPosition({-kPlayAreaOffset, 0, 0});
    engine::Object& frames = Rect(borders, "Frames");
    // Moves the origin to the middle of the frames' left side, the same point that the play area
    // below uses.
    frames.transform().setLocalPosition({-kFrameHalfWidth, 0, 0});
    Frame(frames, "Outer Frame", true);
    Frame(frames, "Inner Frame", false);
    layout.borders = borders.handle();

    // Below high resolution the board is cut at half size: its container's parent doubles it, so
    // that it fills the same frames.
    const float boardScale = highResolution ? 1.0f : 2.0f;
    engine::Object& gameplayRoot = Rect(boardCanvas, "Gameplay Root");
    gameplayRoot.transform().setLocalScale({boardScale, boardScale, 1});
    engine::Object& gameplay = Rect(gameplayRoot, "Gameplay");
    // Offsets are divided by the parent's scale so that they come out equal in the world: at scale
    // 2 the container stands at -62, which the parent doubles to -124, just where the borders are.
    gameplay.transform().setLocalPosition({-kPlayAreaOffset / boardScale, 0, 0});
    engine::Object& playArea = Rect(gameplay, "Play Area");
    playArea.transform().setLocalPosition({-kFrameHalfWidth / boardScale, 0, 0});
    layout.gameplay = gameplay.handle();
    layout.playArea = playArea.handle();

    Tray(scene, trayCamera, layout);

    engine::Object& sort = scene.createObject("Canvas - Sort");
    auto& sortCanvas = WorldCanvas(sort, engine::kUILayer);
    sortCanvas.setSortingOrder(board::LiftSortOrder::kAboveResting);
    sort.transform().makeRect();
    // A world canvas is not fitted to the screen by itself, and the HUD stretched inside it takes
    // its size from here.
    sort.transform().setSize(screenUnits);
    engine::Object& hud = Rect(sort, "HUD");
    ui::Node(hud).stretch();
    layout.canvasSort = &sortCanvas;
    layout.hud = hud.handle();

    ProgressCard(scene, layout);

    engine::Object& view = scene.createObject("Board View");
    auto& input = view.add<KTInputManager>();
    // The input gets the inner container, not the root above it, so a position or scale set on it
    // leaves the doubling for low resolution in place.
    input.GameplayCanvasContainer = gameplay.handle();
    input.BorderCanvasContainer = borders.handle();
    input.BackgroundCanvasContainer = background.handle();
    input.ignoreLayers1 = engine::LayerMask::of({kTrayLayer});
    input.raycastCamera = &mainCamera;
    layout.view = &input;

    // Until the opening zoom ends, nothing on the board or the tray takes a touch.
    engine::Object& cover = scene.createObject("Touch Disabler");
    cover.setLayer(kCoverLayer);
    cover.setTag(PieceGestureDispatcher::kBlockerTag);
    // Stands at -1000 + 50 = -950, in front of the tray's plane at -900 and the board at 0.
    cover.transform().setLocalPosition({0, 0, -kCameraDistance + kCoverDistance});
    cover.add<engine::BoxCollider>().setSize({kCoverSide, kCoverSide, 0});
    // The collider stops rays cast at the pieces; this clear image on an overlay canvas does the
    // same for the widgets, which are hit through their graphics.
    ui::Node coverCanvas(Rect(cover, "Cover"));
    coverCanvas.object().add<engine::Canvas>().setSortingOrder(theme::kOverlaySortOrder);
    engine::Object& coverImage = Rect(coverCanvas.object(), "Cover Image");
    ui::Node(coverImage).stretch();
    coverImage.add<engine::Image>().setColor({0, 0, 0, 0});
    layout.touchCover = cover.handle();
    return layout;
}

// Returns null, with nothing placed, if the play area is gone, if no template has this count and
// quality, or if the template cannot be instantiated. Each successful call adds another board, and
// an earlier one is not removed here.
engine::Object* PlaceBoard(engine::World& world, const PuzzleLayout& layout, int pieceCount,
                           board::Quality quality) {
    engine::Object* area = layout.playArea.get();
    auto t = board::FindBoardTemplate(pieceCount, quality);
    if (!area || !t) return nullptr;
    engine::Object* boardObject = world.instantiate(BoardTemplateName(pieceCount, quality), area);
    if (!boardObject) return nullptr;
    engine::Transform& tr = boardObject->transform();
    // The template's offsets are in its unscaled units: an offset of 10 with a factor of 1.5 puts
    // the board 15 units from the play area's origin.
    tr.setLocalPosition({t->playAreaOffsetX * t->scaleFactor, t->playAreaOffsetY * t->scaleFactor, 0});
    // The quaternion is written w first, so this is no rotation.
    tr.setLocalRotation({1, 0, 0, 0});
    tr.setLocalScale(glm::vec3(1));
    boardObject->setAsLastSibling();
    return boardObject;
}

}  // namespace scenes
