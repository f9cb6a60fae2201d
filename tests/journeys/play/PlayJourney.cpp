/*
 * Plays the game through the driver, reading the live scene to decide where to touch and then
 * sending finger moves, taps and button presses. Start has to succeed first, because it creates
 * the driver that the other steps dereference; ReachMenu, OpenPuzzle, the placing methods and
 * BackToMenu then follow in that order. Hub, Play and GetBoard look their objects up afresh at
 * each call, since a scene change or a wait can take them away. PlacePieces picks a piece and
 * Place moves it, using ScrollTrayTo and the ScreenOf methods for coordinates and AtHome as the
 * judge of success. Loops that wait for the game are bounded, so a stuck screen ends in a failure
 * instead of a hang.
 */
#include "journeys/play/PlayJourney.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "board/Board.h"
#include "board/pieces/KTTileHandler.h"
#include "board/pieces/Tile.h"
#include "board/tray/FBListViewController.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ScreenView.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "play/PuzzleId.h"
#include "shop/download/KTStoreKitHandler.h"
#include "support/ScreenChecks.h"

namespace journeys {

namespace {

// A pull leaves the tray this far sideways before it heads for the board.
constexpr float kPullSideways = 120;
// The pull of 120 pixels is sent as 4 moves of 30 each, and the way across the board as 10 moves,
// so that the game sees a travelling finger and not a jump.
constexpr int kPullSteps = 4;
constexpr int kMoveSteps = 10;
// Waited after a finger lifts from a dragged piece, before the board's state is read again.
constexpr double kSettleSeconds = 0.45;
// Waited after each tap, so that the next look at the piece's rotation sees the finished turn.
constexpr double kTurnSeconds = 0.35;
// A tray scroll moves at most this share of the tray's view, and holds still before it lifts so
// that it does not fling.
constexpr float kScrollShare = 0.45f;
constexpr int kScrollSteps = 16;
// Upper bounds that make ScrollTrayTo and Place give up on a piece that does not respond.
constexpr int kMaxScrolls = 200;
constexpr int kMaxAttempts = 4;

}  // namespace

std::string DeviceTestName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    // "2376x1080@400" becomes "2376x1080_400", while "tablet" stays as it is. The cast matters
    // because isalnum is undefined for negative char values.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Returns void because the ASSERT macros return from the enclosing function. When one fails here,
// game is left without a driver.
void PlayJourney::Start(const std::string& device, std::uint64_t seed) {
    driver::DriverOptions options;
    // The folder belongs to the fixture and not to the driver, so the saved files can still be
    // read after Close.
    options.game.dataDir = data.path().string();
    auto profile = app::ParseDevice(device);
    ASSERT_TRUE(profile) << device;
    options.game.device = *profile;
    options.seed = seed;
    std::string error;
    game = driver::Driver::Start(options, error);
    ASSERT_TRUE(game) << error;
}

// The guard counts the time asked of game->wait: the default 40 seconds in steps of 0.25 give 160
// looks at the scene. A game that has ended stops the loop early.
bool PlayJourney::ReachMenu(double guard) {
    for (double t = 0; t < guard; t += 0.25) {
        if (game->world().findScene(KTConstants::MENU_SCENE)) {
            game->wait(0.1);
            return true;
        }
        if (game->ended()) return false;
        game->wait(0.25);
    }
    return false;
}

bool PlayJourney::GetPack(const std::string& folder) {
    GameDirector* hub = Hub();
    if (!hub || !hub->MetaDataModel) return false;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> pack;
    for (const auto& p : hub->MetaDataModel->_subCategoryModelList)
        if (p && p->SubCatName() == folder) pack = p;
    KTStoreKitHandler* downloads = KTStoreKitHandler::Instance(game->world());
    if (!pack || !downloads) return false;
    downloads->RewardFreePack(pack);
    // The reward call is followed by polling, at most 120 times over 30 seconds. The check is
    // repeated after the loop because the loop also ends when the time runs out.
    for (double t = 0; t < 30 && !Utility::IsDownloaded(game->dataDir(), *pack); t += 0.25) game->wait(0.25);
    return Utility::IsDownloaded(game->dataDir(), *pack);
}

GameDirector* PlayJourney::Hub() {
    return GameDirector::Instance(game->world());
}

GamePlayManager* PlayJourney::Play() {
    return game->world().findObjectOfType<GamePlayManager>();
}

Board* PlayJourney::GetBoard() {
    GamePlayManager* play = Play();
    return play ? play->GetBoard() : nullptr;
}

std::string PlayJourney::PuzzleId() {
    GameDirector* hub = Hub();
    return hub ? hub->currentPuzzleID : std::string();
}

// Fills in the hub's description of the puzzle, runs the puzzle scene and waits until the board
// can be touched. The fields have to be set before RunPuzzleScene, which takes no arguments.
bool PlayJourney::OpenPuzzle(int pieces, bool rotation, bool clock, bool resume,
                             const std::function<void()>& whileCutting, const std::string& folder) {
    GameDirector* hub = Hub();
    if (!hub || !hub->MetaDataModel) return false;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> chosen;
    for (const auto& pack : hub->MetaDataModel->_subCategoryModelList)
        if (pack && (folder.empty() ? pack->IsLocal() : pack->SubCatName() == folder) &&
            !pack->GetImageModels().empty() && Utility::IsDownloaded(*hub->Context().dataDir, *pack)) {
            chosen = pack;
            break;
        }
    if (!chosen) return false;
    const KTDataModel::KTImageModel& picture = chosen->GetImageModels().front();
    // For image 7 of a folder "Cats", the path becomes "Cats/images/7.jpg" and the parse path
    // "7.jpg".
    const std::string number = std::to_string(picture.GetImageId());
    hub->puzzleImageName = picture.GetImageTitle();
    hub->puzzleImageSubcatName = chosen->SubCatName();
    hub->currentPuzzleID = play::MakePuzzleId(chosen->SubCatName(), picture.GetImageId());
    hub->puzzleImagePath = chosen->SubCatName() + "/images/" + number + ".jpg";
    hub->puzzleImageParsePath = number + ".jpg";
    hub->currentSubcategory = chosen;
    // The hub gets its own copy, since picture is a reference into the pack's list.
    hub->currentImage = std::make_shared<KTDataModel::KTImageModel>(picture);
    // The puzzle type is the position of the count in kPieceCounts. A count that is not listed
    // gives the position past the last entry, which the range check below is there to turn away.
    const int type = static_cast<int>(
        std::find(play::kPieceCounts.begin(), play::kPieceCounts.end(), pieces) - play::kPieceCounts.begin());
    if (type >= play::NUMBER_OF_PUZZLE_TYPES) return false;
    hub->puzzleType = type;
    hub->rotationEnabled = rotation;
    hub->timerEnabled = clock;
    // Boards of 42 and 72 pieces get shadows; those of 288 and 550 do not.
    hub->shadowsSupported = pieces <= 143;
    hub->isResumeGame = resume;
    hub->RunPuzzleScene();
    bool cutting = false;
    for (double t = 0; t < kCutGuardSeconds; t += 0.1) {
        game->wait(0.1);
        GamePlayManager* play = Play();
        // The board exists but loading has not finished: that is the window for the callback. The
        // flag keeps it to one run, and a cut that ends between two looks 0.1 seconds apart would
        // pass without it.
        if (whileCutting && !cutting && play && !play->Loaded() && play->GetBoard()) {
            cutting = true;
            whileCutting();
        }
        // Loaded alone is not enough: touches count once the opening animation has ended and the
        // touch disabler is inactive.
        if (play && play->Loaded() && !play->boardStartAnimationRunning && play->TouchDisablerObject &&
            !play->TouchDisablerObject->activeSelf()) {
            // The top bar opens unfolded; it folds away above the tray, so that nothing lies over
            // the board.
            if (auto* menu = play->inGameMenu.get(); menu && !menu->TopMenuClosed()) {
                if (!game->press("Button - Tools").ok()) return false;
                game->wait(0.4);
            }
            return true;
        }
        if (game->world().findScene(KTConstants::MENU_SCENE) && !play) return false;
    }
    return false;
}

// Both conditions are needed: the menu scene must be there and the puzzle's manager gone, so that
// Play no longer finds the old puzzle.
bool PlayJourney::BackToMenu(double guard) {
    for (double t = 0; t < guard; t += 0.1) {
        if (game->world().findScene(KTConstants::MENU_SCENE) && !Play()) {
            game->wait(0.1);
            return true;
        }
        game->wait(0.1);
    }
    return false;
}

void PlayJourney::Close() {
    if (game) game->quit();
    game.reset();
}

glm::vec2 PlayJourney::ScreenOfPiece(int id) {
    Board* board = GetBoard();
    engine::Camera* camera = engine::Camera::main(game->world());
    if (!board || !camera) return {-1, -1};
    const glm::vec3 p = camera->worldToScreenPoint(board->TileById(id)->object().transform().worldPosition());
    return {p.x, p.y};
}

// Takes the centre of the true cell at rotation 0 in board coordinates, then goes through the
// board's transform and the camera, so the current pan and zoom are included. Without a board or
// camera the answer is {-1, -1}.
glm::vec2 PlayJourney::ScreenOfHome(int id) {
    Board* board = GetBoard();
    engine::Camera* camera = engine::Camera::main(game->world());
    if (!board || !camera) return {-1, -1};
    const board::BoardGrid grid = board->Grid();
    const glm::vec2 at(grid.LatticeCentre(grid.TrueCell(id), 0));
    const glm::vec3 p = camera->worldToScreenPoint(board->transform().transformPoint({at.x, at.y, 0}));
    return {p.x, p.y};
}

std::optional<glm::vec2> PlayJourney::ScreenOfCell(int id) {
    Board* board = GetBoard();
    engine::Object* cell = board ? board->TileById(id)->cell.get() : nullptr;
    FBListViewController* tray = Play() ? Play()->InventoryTiles() : nullptr;
    if (!cell || !cell->activeInHierarchy() || !tray) return std::nullopt;
    const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
    const engine::ScreenRect view = engine::ScreenRectOf(tray->object().parent()->transform());
    // The centre must keep half a cell's height from both edges. In a view from 100 to 900, a cell
    // 100 high counts when its centre lies between 150 and 850.
    const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // Only a cell well inside the tray's view can be taken.
    if (r.w <= 0 || centre.y < view.y + r.h / 2 || centre.y > view.y + view.h - r.h / 2) return std::nullopt;
    return centre;
}

bool PlayJourney::ScrollTrayTo(int id) {
    for (int i = 0; i < kMaxScrolls; ++i) {
        if (ScreenOfCell(id)) return true;
        // Looked up again after every scroll: the puzzle may have been left in the meantime.
        FBListViewController* tray = Play() ? Play()->InventoryTiles() : nullptr;
        Board* board = GetBoard();
        if (!tray || !board) return false;
        engine::Object* cell = board->TileById(id)->cell.get();
        if (!cell || !cell->activeInHierarchy()) return false;
        const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
        const engine::ScreenRect view = engine::ScreenRectOf(tray->object().parent()->transform());
        const glm::vec2 middle{view.x + view.w / 2, view.y + view.h / 2};
        // With a view from 100 to 900 and a cell centred at 1400, the wanted shift of -900 is
        // clamped to -360. The finger then goes from 680 to 320, centred on the middle, so both
        // ends of the stroke stay inside the view.
        const float most = view.h * kScrollShare;
        const float by = std::clamp(middle.y - (r.y + r.h / 2), -most, most);
        const glm::vec2 from{middle.x, middle.y - by / 2};

        game->down(0, from);
        for (int s = 1; s <= kScrollSteps; ++s)
            game->move(0, from + glm::vec2{0, by * static_cast<float>(s) / kScrollSteps});
        game->wait(0.2);  // held still: no fling
        game->up(0);
        game->wait(0.4);
    }
    // The last scroll of the loop has not been checked yet.
    return ScreenOfCell(id).has_value();
}

// Position is compared exactly, as whole lattice coordinates, so a piece one step off or still
// held does not count as home.
bool PlayJourney::AtHome(int id) {
    Board* board = GetBoard();
    if (!board) return false;
    const board::PieceState& piece = board->State().Piece(id);
    return piece.place == board::PiecePlace::Board && !piece.held && piece.rotation == 0 &&
           board->State().Position(id) == board->Grid().LatticeCentre(board->Grid().TrueCell(id), 0);
}

void PlayJourney::DragOnBoard(glm::vec2 from, glm::vec2 to) {
    game->down(0, from);
    for (int s = 1; s <= kMoveSteps; ++s)
        game->move(0, from + (to - from) * (static_cast<float>(s) / kMoveSteps));
    game->up(0);
    game->wait(kSettleSeconds);
}

// Works in two stages: a tray piece is pulled out and carried home in one touch, then up to four
// rounds of taps and drags correct its rotation and cell. A piece that is not on the board after
// the first stage fails at once.
bool PlayJourney::Place(int id) {
    if (!GetBoard()) return false;
    if (GetBoard()->State().InTray(id)) {
        if (!ScrollTrayTo(id)) return false;
        const glm::vec2 cell = *ScreenOfCell(id);
        const glm::vec2 out = cell - glm::vec2{kPullSideways, 0};
        game->down(0, cell);
        for (int s = 1; s <= kPullSteps; ++s)
            game->move(0, cell + (out - cell) * (static_cast<float>(s) / kPullSteps));
        // Worked out after the pull, so it matches the board's view at the moment the finger sets
        // off across it.
        const glm::vec2 to = ScreenOfHome(id);
        for (int s = 1; s <= kMoveSteps; ++s)
            game->move(0, out + (to - out) * (static_cast<float>(s) / kMoveSteps));
        game->up(0);
        game->wait(kSettleSeconds);
    }
    // Upright by taps; a turn may leave it a cell off on a board of oblong cells, and a drag puts
    // it back.
    for (int attempt = 0; attempt < kMaxAttempts && !AtHome(id); ++attempt) {
        Board* board = GetBoard();
        if (!board || !board->State().OnBoard(id)) return false;
        // Turns are bounded by a full circle, so a piece that ignores taps cannot hold the loop.
        // The board is looked up again after each wait, as the scene may have changed.
        for (int turns = 0; turns < board::kQuarterTurns && board->State().Piece(id).rotation != 0; ++turns) {
            game->tap(ScreenOfPiece(id));
            game->wait(kTurnSeconds);
            board = GetBoard();
            if (!board) return false;
        }
        if (!AtHome(id)) DragOnBoard(ScreenOfPiece(id), ScreenOfHome(id));
    }
    return AtHome(id);
}

// Screen y grows downwards, so the smallest y is the highest cell; on a tie the lower id stays.
// Empty when no tray cell lies far enough inside the view.
std::optional<int> PlayJourney::VisibleTrayPiece() {
    Board* board = GetBoard();
    if (!board) return std::nullopt;
    std::optional<int> best;
    float top = 0;
    for (int id = 0; id < board->PieceCount(); ++id) {
        if (!board->State().InTray(id)) continue;
        if (auto at = ScreenOfCell(id); at && (!best || at->y < top)) {
            best = id;
            top = at->y;
        }
    }
    return best;
}

// The count is a total and includes pieces already on the board: asking for 144 with 100 placed
// moves 44 more.
void PlayJourney::PlacePieces(int count) {
    Board* board = GetBoard();
    ASSERT_TRUE(board);
    const int total = board->PieceCount();
    if (count < 0) count = total;
    int placed = 0;
    for (int id = 0; id < total; ++id) {
        if (board->State().OnBoard(id)) ++placed;
    }
    // The pieces the tray shows first: every piece rests in its own cell, so any order solves.
    while (placed < count) {
        std::optional<int> next = VisibleTrayPiece();
        // No cell is in full view, so the first tray piece by id is taken and Place scrolls to it.
        if (!next)
            for (int id = 0; id < total && !next; ++id)
                if (board->State().InTray(id)) next = id;
        ASSERT_TRUE(next) << placed << " of " << count << " placed and none left in the tray";
        const int id = *next;
        const bool went = Place(id);
        // Read after the attempt, so the failure message shows where the piece ended up.
        const board::PieceState& piece = board->State().Piece(id);
        const glm::ivec2 at = board->State().Position(id);
        const glm::ivec2 home = board->Grid().LatticeCentre(board->Grid().TrueCell(id), 0);
        ASSERT_TRUE(went) << "piece " << id << " of " << total << ": on board " << board->State().OnBoard(id)
                          << ", held " << piece.held << ", turns " << piece.rotation << ", at " << at.x << ","
                          << at.y << " for " << home.x << "," << home.y;
        ++placed;
    }
}

void PlayJourney::Press(const std::string& name) {
    driver::Outcome pressed = game->press(name);
    ASSERT_TRUE(pressed.ok()) << name << ": " << pressed.error;
}

bool PlayJourney::OnScreen(const std::string& name) {
    return testing_support::ShowsNamed(*game, name);
}

// A file that cannot be opened reads as an empty string; use Exists to tell the two apart.
std::string PlayJourney::File(const std::string& name) const {
    std::ifstream in(data.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool PlayJourney::Exists(const std::string& name) const {
    return std::filesystem::exists(data.path() / name);
}

}  // namespace journeys
