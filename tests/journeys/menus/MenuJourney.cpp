/*
 * Drives a started game through its menus, picture strip and puzzles, for the journeys built on
 * it. One of the Start methods has to succeed first, since it makes the driver in `game` that the
 * rest press, drag and read through. The methods that hand out game objects look them up afresh on
 * each call and can return null, so waits may poll them while scenes change. A failed assertion
 * ends just the method it stands in, so a caller that must not go on has to check for it.
 */
#include "journeys/menus/MenuJourney.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/Options.h"
#include "board/Board.h"
#include "board/BoardGrid.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/ui/scroll/ScrollRect.h"
#include "menus/FilmStripScrollHandler.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "play/GamePlayManager.h"
#include "support/ScreenChecks.h"

namespace journeys {

namespace {
// A pull goes this far sideways out of the tray before it heads for the piece's place.
constexpr float kPullSideways = 120;
constexpr int kPullSteps = 4;
constexpr int kCarrySteps = 8;
}  // namespace

void MenuJourney::StartOn(platform::DateTime day, bool offline) {
    driver::DriverOptions options;
    options.game.dataDir = data.path().string();
    options.offline = offline;
    options.start = day;
    std::string error;
    game = driver::Driver::Start(options, error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(ReachMenu());
}

void MenuJourney::StartOnDefaultDay(bool offline) {
    StartOn(driver::DefaultStart(), offline);
}

void MenuJourney::StartOnScreen(const char* device, bool offline, const std::string& settingsFile) {
    driver::DriverOptions options;
    options.game.dataDir = data.path().string();
    if (!settingsFile.empty()) {
        options.game.settingsFile = settingsFile;
        options.game.settingsGiven = true;
        // From here on WaitFor keeps its frames to real time. Its guard counts game seconds, which
        // would otherwise run out long before a real server has answered.
        realPace = true;
        // Real servers hold the device to their own clock: a storage request signed an hour off
        // is refused.
        options.start = platform::DateTime::FromSystemTime(std::chrono::system_clock::now());
    }
    auto screen = app::ParseDevice(device);
    ASSERT_TRUE(screen) << "no such device screen: " << device;
    options.game.device = *screen;
    options.offline = offline;
    std::string error;
    game = driver::Driver::Start(options, error);
    ASSERT_TRUE(game) << error;
    ASSERT_TRUE(ReachMenu(kStartGuardSeconds, realPace));
}

KTMyCollectionMenu* MenuJourney::Collection() {
    return menus::Collection(game->world());
}

KTMainMenuHudController* MenuJourney::PopupHost() {
    return menus::PopupHost(game->world());
}

FilmStripScrollHandler* MenuJourney::Strip() {
    KTMyCollectionMenu* collection = Collection();
    return collection ? collection->filmStrip.get() : nullptr;
}

// Plays frames until `done` holds or the guard, in game seconds, is used up. The condition is
// asked before the check for an ended game, so one met by the last frame still counts, and once
// more after the loop, so a guard of 0 simply tests it.
bool MenuJourney::WaitFor(const std::function<bool()>& done, double guardSeconds) {
    const auto begun = std::chrono::steady_clock::now();
    for (double t = 0; t < guardSeconds; t += driver::Driver::kFrameSeconds) {
        if (done()) return true;
        if (game->ended()) return false;
        game->frame();
        // Sleeps towards a moment counted from the start of the wait, not for a fixed time per
        // frame, so a slow frame is made up by shorter sleeps after it.
        if (realPace) std::this_thread::sleep_until(begun + std::chrono::duration<double>(t));
    }
    return done();
}

void MenuJourney::Press(const std::string& name) {
    ASSERT_TRUE(WaitFor([&] { return Shown(name); }, 5)) << name << " never showed";
    driver::Outcome pressed = game->press(name);
    ASSERT_TRUE(pressed.ok()) << pressed.error;
}

bool MenuJourney::Shown(const std::string& name) {
    return testing_support::ShowsWithin(*game, name);
}

void MenuJourney::PlayFromHome() {
    Press("Button - Play");
    ASSERT_TRUE(StripSettled());
}

// A strip at rest is not enough: the collection must have loaded and the centred cell must have
// grown past kCentredScale. Swipe and PlayFromHome end on this, so what is read or tapped next is
// the picture that stays in the centre.
bool MenuJourney::StripSettled() {
    return WaitFor([&] {
        KTMyCollectionMenu* c = Collection();
        FilmStripScrollHandler* strip = Strip();
        KTImageCellScript* cell = c ? c->_currentCell.get() : nullptr;
        return c && strip && cell && c->isLoadingComplete && !strip->isUpdating && !strip->LerpH &&
               cell->transform().localScale().x > KTImageCellScript::kCentredScale;
    });
}

std::string MenuJourney::CentredTitle() {
    KTMyCollectionMenu* c = Collection();
    engine::Object* title = c ? c->imageName.get() : nullptr;
    auto* text = title ? title->get<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// Gives -1 while no picture is centred.
int MenuJourney::CentredNumber() {
    KTMyCollectionMenu* c = Collection();
    KTImageCellScript* cell = c ? c->_currentCell.get() : nullptr;
    return cell ? cell->ImageId : -1;
}

void MenuJourney::TapCentredPicture() {
    KTMyCollectionMenu* c = Collection();
    KTImageCellScript* cell = c ? c->_currentCell.get() : nullptr;
    ASSERT_TRUE(cell) << "no picture in the centre";
    const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
    game->tap({r.x + r.w / 2, r.y + r.h / 2});
}

void MenuJourney::Swipe(int cells) {
    KTMyCollectionMenu* c = Collection();
    KTImageCellScript* cell = c ? c->_currentCell.get() : nullptr;
    ASSERT_TRUE(cell);
    const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
    // 200 canvas units a cell; the canvas is 1536 units high.
    const float unit = static_cast<float>(game->world().screen().height) / 1536.0f;
    const glm::vec2 from{r.x + r.w / 2, r.y + r.h / 2};
    // A positive count drags left, a negative one right. On a screen 768 pixels high `unit` is
    // 0.5, so 2 cells make a drag of 200 pixels.
    game->drag(from, from - glm::vec2(200.0f * unit * static_cast<float>(cells), 0), 0.3);
    ASSERT_TRUE(StripSettled());
}

void MenuJourney::OpenPackAsTheShopDoes(const std::string& packFolderName) {
    GameDirector* hub = Hub();
    ASSERT_TRUE(hub && hub->MetaDataModel);
    std::shared_ptr<KTDataModel::KTSubCategoryModel> pack;
    // The name must match exactly, and the loop runs on after a match, so of two packs with one
    // name the later is opened.
    for (const auto& p : hub->MetaDataModel->_subCategoryModelList)
        if (p && p->SubCatName() == packFolderName) pack = p;
    ASSERT_TRUE(pack) << packFolderName;
    KTMyCollectionMenu* c = Collection();
    ASSERT_TRUE(c);
    c->SubcategorySelectedFromStore();
    c->OnSubcategorySelectedUpdateImages(pack, true);
    menus::PutShopInFront(game->world(), false);
    // Screens that wait keep their panels away from their place; the zero position is what brings
    // this one to the front.
    if (engine::Object* panel = c->myCollectionPanel.get()) panel->transform().setLocalPosition({0, 0, 0});
    game->wait(0.5);
}

GamePlayManager* MenuJourney::Puzzle() {
    GameDirector* hub = Hub();
    return hub ? hub->gamePlayManager.get() : nullptr;
}

bool MenuJourney::PuzzleReady(double guardSeconds) {
    return WaitFor(
        [&] {
            // Looked up anew each frame, as manager and board may appear only during the wait.
            GamePlayManager* play = Puzzle();
            Board* board = play ? play->GetBoard() : nullptr;
            return play && board && board->IsMapped() && !play->boardStartAnimationRunning;
        },
        guardSeconds);
}

// Drags up to `count` pieces from the tray to their true places, lowest id first. Pieces already
// on the board are passed over uncounted: with 0 and 1 placed, a count of 3 takes 2, 3 and 4. If
// fewer are left it places those without failing. Call it once PuzzleReady holds.
void MenuJourney::PlacePieces(int count) {
    GamePlayManager* play = Puzzle();
    ASSERT_TRUE(play);
    Board* board = play->GetBoard();
    FBListViewController* tray = play->inventoryTiles.get();
    engine::Camera* camera = engine::Camera::main(game->world());
    ASSERT_TRUE(board && tray && camera);
    const board::BoardGrid grid = board->Grid();
    int placed = 0;
    for (int id = 0; id < board->PieceCount() && placed < count; ++id) {
        Tile* tile = board->TileById(id);
        ASSERT_TRUE(tile);
        engine::Object* cell = tile->cell.get();
        if (!cell || !cell->activeInHierarchy()) continue;  // on the board already
        // Scroll the tray so that the piece's cell is in view.
        engine::Transform& content = tray->object().transform();
        const float view = tray->object().parent()->transform().size().y;
        const float most = std::max(0.0f, content.size().y - view);
        // Cells lie at negative y, so this is the depth below the content's top. With a view of
        // 600 and content of 2000, a cell at -1000 scrolls to 700, its slot in mid-view; one at
        // -100 is held at 0 and one at -1900 at 1400.
        const float slot = -cell->transform().anchoredPosition().y;
        content.setAnchoredPosition({content.anchoredPosition().x, std::clamp(slot - view / 2, 0.0f, most)});
        // Left-over scrolling would move the cell away after its place on screen is measured.
        if (auto* scroll = tray->_scroll.get()) scroll->stopMovement();
        game->wait(0.1);
        const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
        ASSERT_GT(r.w, 0) << "piece " << id << " shows in no tray cell";
        const glm::vec2 from{r.x + r.w / 2, r.y + r.h / 2};
        const glm::vec2 out = from - glm::vec2(kPullSideways, 0);
        // The piece's true cell is taken from board space to world space and then through the
        // camera, because the driver's touches are in screen pixels.
        const glm::vec3 home = board->transform().transformPoint(
            glm::vec3(glm::vec2(grid.LatticeCentre(grid.TrueCell(id), 0)), 0));
        const glm::vec3 screen = camera->worldToScreenPoint(home);
        const glm::vec2 to{screen.x, screen.y};
        game->down(0, from);
        for (int i = 1; i <= kPullSteps; ++i)
            game->move(0, from + (out - from) * (static_cast<float>(i) / kPullSteps));
        for (int i = 1; i <= kCarrySteps; ++i)
            game->move(0, out + (to - out) * (static_cast<float>(i) / kCarrySteps));
        ASSERT_TRUE(game->up(0).ok());
        game->wait(0.6);
        // Counts drops, not fits: whether the piece joined the board is left to the caller to
        // check.
        ++placed;
    }
}

void MenuJourney::AssembleEveryPiece() {
    GamePlayManager* play = Puzzle();
    ASSERT_TRUE(play);
    // The full piece count is just an upper limit, so a partly finished puzzle is completed too.
    PlacePieces(play->GetBoard()->PieceCount());
}

bool MenuJourney::BackInMenu(double guardSeconds) {
    return WaitFor(
        [&] {
            // The scene alone does not do, as callers go on to use the collection screen.
            return game->world().findScene(KTConstants::MENU_SCENE) != nullptr && Collection() != nullptr;
        },
        guardSeconds);
}

}  // namespace journeys
