#pragma once
// A puzzle board as the play scene lays it out, without the rest of the puzzle: the scene's board
// half (cameras, frames, tray, clock, board view), one board template placed in it, and a small
// puzzle host in the place of the puzzle flow that files every landed group in the snap order and
// answers the tray test by the tray's own collider. A headless run of a tablet or a phone; fingers
// go through the input queue, so the same hit tests and gesture recognizer see them as see a
// player's. The masks are the built ones; the picture is made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "board/Board.h"
#include "board/IKTPuzzleHost.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "board/view/KTInputManager.h"
#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/Canvas.h"
#include "engine/input/InputQueue.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "platform/DataDir.h"
#include "scenes/GameScenes.h"
#include "scenes/puzzle/PuzzleLayout.h"

namespace boardtest {

inline constexpr float kFrame = 1.0f / 60;
// How far a pull goes sideways out of the tray before it heads for its place.
inline constexpr float kPullSideways = 120;
inline const char* const kScene = "Board Test";
inline const char* const kMenuScene = "Empty 1";

// The puzzle flow's part, as small as the board needs it.
class TestHost : public engine::Component, public IKTPuzzleHost {
  public:
    engine::Handle<Board> board;
    scenes::PuzzleLayout layout;
    int mappings = 0;
    int snaps = 0;
    int progress = 0;
    int tutorialEnds = 0;
    bool completed = false;
    bool powerUpDone = true;
    bool opening = false;
    bool isPiece = false;
    bool shuffle = true;

    void OnMappingComplete() override { ++mappings; }
    void OnTileSnapped(engine::Object& piece) override {
        ++snaps;
        if (board) board->SettleDroppedGroup(piece);
    }
    bool IsDroppedOnInventory(glm::vec2 screenPoint) override {
        engine::Camera* camera = layout.inventoryCamera.get();
        if (!camera) return false;
        for (const engine::RaycastHit& hit : engine::RaycastAll(
                 world(), camera->screenPointToRay(screenPoint), engine::kUnlimited, layout.inventoryMask))
            if (hit.object->compareTag(PieceGestureDispatcher::kBlockerTag)) return true;
        return false;
    }
    void AdvanceProgress() override { ++progress; }
    void EndTutorial() override { ++tutorialEnds; }
    bool GameCompleted() const override { return completed; }
    bool PowerUpAnimationCompleted() const override { return powerUpDone; }
    bool BoardStartAnimationRunning() const override { return opening; }
    bool IsPiece() const override { return isPiece; }
    void SetIsPiece(bool on) override { isPiece = on; }
    engine::Canvas* CanvasSort() override { return layout.canvasSort.get(); }
    FBListViewController* InventoryTiles() override { return layout.tray.get(); }
    bool ShufflesTray() const override { return shuffle; }
};

// The built masks of both qualities.
inline std::optional<platform::DataDir> MaskFolder(board::Quality quality) {
    const std::string folder = quality == board::Quality::HD ? "assets-HD" : "assets-NHD";
    auto dir = platform::DataDir::Open(app::DefaultAssetDir() / "art" / folder);
    if (!dir) return std::nullopt;
    return std::move(*dir);
}

// A picture whose every pixel tells where it lies: red grows to the right, green upward, blue is
// fixed; so a piece's colours say which part of the picture it shows.
inline engine::TexturePtr Gradient(int width, int height) {
    engine::TexturePtr t = engine::Texture::Create(width, height);
    auto px = t->editPixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px[static_cast<std::size_t>(y) * width + x] = {
                static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                static_cast<std::uint8_t>((height - 1 - y) * 255 / std::max(1, height - 1)), 96, 255};
    return t;
}

struct BoardOptions {
    int pieces = 42;
    engine::DeviceScreen device = engine::DeviceScreen::Tablet();
    bool rotation = false;
    bool shuffle = true;
};

class BoardScene {
  public:
    explicit BoardScene(BoardOptions options = {})
        : masks_(MaskFolder(options.device.isPhone() ? board::Quality::SD : board::Quality::HD)),
          options_(options) {
        quality_ = options.device.isPhone() ? board::Quality::SD : board::Quality::HD;
        engine::AppConfig config;
        config.device = options.device;
        config.headless = true;
        config.audioDriver = "dummy";
        config.setup = [this](engine::World& world) {
            scenes::RegisterBoardTemplates(world);
            world.registerScene(kMenuScene, [](engine::Scene&) {});
            world.registerScene(kScene, [this](engine::Scene& scene) { Build(scene); });
            world.loadScene(kScene);
        };
        auto opened = engine::App::Open(std::move(config));
        EXPECT_TRUE(opened) << opened.message();
        if (opened) app = std::move(*opened);
    }

    bool ready() const { return app && board && masks_; }
    engine::World& world() { return app->world(); }
    board::Quality quality() const { return quality_; }

    // Cuts the given picture (the board's own size unless said) and waits for the end.
    bool Cut(engine::TexturePtr picture = nullptr, float frame = kFrame, double most = 60) {
        if (!picture) picture = Gradient(board->pictureWidth, board->pictureHeight);
        board->MapTiles(std::move(picture));
        for (double t = 0; t < most && !board->IsMapped() && !board->MappingFailed(); t += frame)
            app->step(frame);
        Step();
        return board->IsMapped();
    }

    void Step(float dt = kFrame) { app->step(dt); }
    void Wait(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) Step();
    }

    // Fingers, one frame each.
    void Down(glm::vec2 at, int finger = 0) {
        app->input().Push(engine::PointerDown{finger, at});
        Step();
    }
    void Move(glm::vec2 at, int finger = 0) {
        app->input().Push(engine::PointerMove{finger, at});
        Step();
    }
    void Up(glm::vec2 at, int finger = 0) {
        app->input().Push(engine::PointerUp{finger, at});
        Step();
    }
    void Tap(glm::vec2 at, int finger = 0) {
        Down(at, finger);
        Up(at, finger);
    }
    // Down, `steps` even moves, up (unless `lift` is false).
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 12, int finger = 0, bool lift = true) {
        Down(from, finger);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps), finger);
        if (lift) Up(to, finger);
    }

    // Device pixels of a world point, and back to the board's units.
    glm::vec2 Screen(glm::vec3 world) const {
        const glm::vec3 p = layout().mainCamera->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    glm::vec2 ScreenOfBoardPoint(glm::vec2 at) const {
        return Screen(board->transform().transformPoint({at.x, at.y, 0}));
    }
    glm::vec2 ScreenOfPiece(int id) const { return Screen(TileAt(id).transform().worldPosition()); }
    // The centre of a piece's true cell, on screen.
    glm::vec2 ScreenOfHome(int id) const {
        const board::BoardGrid grid = board->Grid();
        return ScreenOfBoardPoint(glm::vec2(grid.LatticeCentre(grid.TrueCell(id), 0)));
    }
    // The tray cell of a piece, on screen; none while it is scrolled out of view or hidden.
    std::optional<glm::vec2> ScreenOfCell(int id) const {
        engine::Object* cell = TileAt(id).cell.get();
        if (!cell || !cell->activeInHierarchy()) return std::nullopt;
        const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
        if (r.w <= 0 || r.h <= 0) return std::nullopt;
        return glm::vec2{r.x + r.w / 2, r.y + r.h / 2};
    }

    Tile& TileAt(int id) const { return *board->TileById(id); }
    KTTileHandler& HandlerOf(int id) const { return *TileAt(id).object().get<KTTileHandler>(); }
    const board::BoardState& State() const { return board->State(); }
    const scenes::PuzzleLayout& layout() const { return host->layout; }

    // Drags a piece out of the tray onto the board, so that it lets go over `at` (board units).
    void PlaceFromTray(int id, glm::vec2 at) {
        ScrollTo(id);
        const auto cell = ScreenOfCell(id);
        ASSERT_TRUE(cell) << "piece " << id << " shows in no tray cell";
        // Out of the tray sideways, as a player pulls a piece, then on to the place.
        const glm::vec2 out{*cell - glm::vec2(kPullSideways, 0)};
        Down(*cell);
        for (int i = 1; i <= 4; ++i) Move(*cell + (out - *cell) * (static_cast<float>(i) / 4));
        const glm::vec2 to = ScreenOfBoardPoint(at);
        for (int i = 1; i <= 8; ++i) Move(out + (to - out) * (static_cast<float>(i) / 8));
        Up(to);
        Wait(0.5);
    }
    // Scrolls the tray until the piece's cell is in view, within the tray's own bounds so that it
    // stays there.
    void ScrollTo(int id) {
        engine::Object* cell = TileAt(id).cell.get();
        FBListViewController* tray = layout().tray.get();
        if (!cell || !tray) return;
        engine::Transform& content = tray->object().transform();
        const float view = tray->object().parent()->transform().size().y;
        const float most = std::max(0.0f, content.size().y - view);
        const float slot = -cell->transform().anchoredPosition().y;
        content.setAnchoredPosition({content.anchoredPosition().x, std::clamp(slot - view / 2, 0.0f, most)});
        if (auto* scroll = tray->_scroll.get()) scroll->stopMovement();
        Wait(0.1);
    }

    // The masks outlive the run that reads them.
    std::optional<platform::DataDir> masks_;
    std::unique_ptr<engine::App> app;
    Board* board = nullptr;
    TestHost* host = nullptr;

  private:
    void Build(engine::Scene& scene) {
        engine::World& world = scene.world();
        const bool hd = quality_ == board::Quality::HD;
        scenes::PuzzleLayout layout = scenes::BuildPuzzleLayout(scene, hd);
        layout.touchCover->setActive(false);
        engine::Object* boardObject = scenes::PlaceBoard(world, layout, options_.pieces, quality_);
        if (!boardObject) return;
        board = boardObject->get<Board>();
        host = &layout.gameplay->add<TestHost>();
        host->layout = layout;
        host->board = board;
        host->shuffle = options_.shuffle;
        board->SetHost(*host);
        board->rotationEnabled = options_.rotation;
        if (masks_) board->dataDir = &*masks_;
    }

    BoardOptions options_;
    board::Quality quality_ = board::Quality::HD;
};

}  // namespace boardtest
