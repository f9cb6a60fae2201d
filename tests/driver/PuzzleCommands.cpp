/*
 * Starts a puzzle from the menu scene and reads the board back as JSON. ParsePuzzleChoice turns
 * the four command words into a choice; StartPuzzle writes it, with the first built-in picture,
 * into the GameDirector and runs the puzzle scene; ReadBoard finds the Board in the world and
 * gives the place of its tiles in device pixels. ReadBoard refuses until the board is ready, so
 * frames may have to run between the two.
 */
#include "PuzzleCommands.h"

#include <cmath>

#include "board/Board.h"
#include "board/hud/Timer.h"
#include "board/pieces/Tile.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "engine/core/World.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ScreenView.h"

namespace driver {

namespace {

using Json = nlohmann::ordered_json;

// The place in this list is the puzzleType given to the hub: 42 is 0, 143 is 2. Reordering it
// changes which puzzle starts.
constexpr int kCounts[] = {42, 72, 143, 288, 550};
constexpr const char* kTouchCover = "Touch Disabler";

// Widened to double before rounding: 12.3 held as a float would print in JSON with a long tail
// such as 12.300000190734863.
double Tenths(float v) {
    return std::round(static_cast<double>(v) * 10.0) / 10.0;
}

Json Point(glm::vec2 p) {
    return Json::array({Tenths(p.x), Tenths(p.y)});
}

bool Inside(glm::vec2 p, const engine::ScreenRect& r) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace

std::optional<PuzzleChoice> ParsePuzzleChoice(const std::vector<std::string>& words) {
    if (words.size() != 4) return std::nullopt;
    PuzzleChoice choice;
    try {
        // stoi stops at the first character that does not belong to the number, so "72x" reads as
        // 72 with used at 2 of 3 and is refused; no number, or one too large, throws.
        std::size_t used = 0;
        choice.pieces = std::stoi(words[0], &used);
        if (used != words[0].size()) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (std::find(std::begin(kCounts), std::end(kCounts), choice.pieces) == std::end(kCounts))
        return std::nullopt;
    if (words[1] != "r" && words[1] != "s") return std::nullopt;
    if (words[2] != "t" && words[2] != "nt") return std::nullopt;
    if (words[3] != "new" && words[3] != "continue") return std::nullopt;
    choice.rotation = words[1] == "r";
    choice.timer = words[2] == "t";
    choice.resume = words[3] == "continue";
    return choice;
}

Outcome StartPuzzle(Driver& driver, const PuzzleChoice& choice) {
    engine::World& world = driver.world();
    if (!world.findScene(KTConstants::MENU_SCENE)) return Outcome::Failed("not in the menu scene");
    GameDirector* hub = GameDirector::Instance(world);
    if (!hub || !hub->MetaDataModel) return Outcome::Failed("the menu has no catalogue");
    std::shared_ptr<KTDataModel::KTSubCategoryModel> pack;
    // Takes the first local pack that has a picture; null entries in the list are passed over.
    for (const auto& candidate : hub->MetaDataModel->_subCategoryModelList)
        if (candidate && candidate->IsLocal() && !candidate->GetImageModels().empty()) {
            pack = candidate;
            break;
        }
    if (!pack) return Outcome::Failed("the catalogue has no built-in picture");
    const KTDataModel::KTImageModel& picture = pack->GetImageModels().front();
    const std::string number = std::to_string(picture.GetImageId());
    // What the menu's picture cell writes, then the difficulty popup's choice.
    hub->puzzleImageName = picture.GetImageTitle();
    hub->puzzleImageSubcatName = pack->SubCatName();
    // For picture 7 of a pack called P these become P_7, P/images/7.jpg and 7.jpg.
    hub->currentPuzzleID = pack->SubCatName() + "_" + number;
    hub->puzzleImagePath = pack->SubCatName() + "/images/" + number + ".jpg";
    hub->puzzleImageParsePath = number + ".jpg";
    hub->currentSubcategory = pack;
    hub->currentImage = std::make_shared<KTDataModel::KTImageModel>(picture);
    // 72 gives 1. The count must be in kCounts, as ParsePuzzleChoice ensures; another count would
    // give 5, one past the last.
    hub->puzzleType = static_cast<int>(std::find(std::begin(kCounts), std::end(kCounts), choice.pieces) -
                                       std::begin(kCounts));
    hub->rotationEnabled = choice.rotation;
    hub->timerEnabled = choice.timer;
    hub->isResumeGame = choice.resume;
    hub->RunPuzzleScene();
    driver.frame();
    return {};
}

std::optional<Json> ReadBoard(Driver& driver, std::string& why) {
    engine::World& world = driver.world();
    Board* board = world.findObjectOfType<Board>();
    if (!board || !board->HasState()) {
        why = "no board";
        return std::nullopt;
    }
    if (!board->IsMapped()) {
        why = "the pieces are being cut";
        return std::nullopt;
    }
    if (world.find(kTouchCover)) {
        why = "the board takes no touches yet";
        return std::nullopt;
    }
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera) {
        why = "no main camera";
        return std::nullopt;
    }
    auto screen = [&](glm::vec3 p) {
        const glm::vec3 s = camera->worldToScreenPoint(p);
        return glm::vec2(s.x, s.y);
    };
    const board::BoardState& state = board->State();
    const board::BoardGrid grid = board->Grid();
    Json pieces = Json::array();
    // Ids without a tile are left out, so look a piece up by its "id", not by its place in the
    // array.
    for (int id = 0; id < state.PieceCount(); ++id) {
        const Tile* tile = board->TileById(id);
        if (!tile) continue;
        const board::PieceState& s = state.Piece(id);
        // A piece placed in the tray whose own object is active is read at its own position, like
        // one on the board.
        const bool inTray = s.place == board::PiecePlace::Tray && !tile->object().activeInHierarchy();
        Json at = nullptr;
        if (!inTray) {
            at = Point(screen(tile->transform().worldPosition()));
        } else if (const engine::Object* cell = tile->cell.get(); cell && cell->activeInHierarchy()) {
            const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
            const glm::vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
            // The tray's view: a cell scrolled out of it is not there to take.
            const engine::Object* view = cell->parent() ? cell->parent()->parent() : nullptr;
            // The view is the cell's grandparent; without one the cell counts as in view. Only the
            // centre is tested, so a cell partly cut off can still be reported.
            if (r.w > 0 && (!view || Inside(centre, engine::ScreenRectOf(view->transform()))))
                at = Point(centre);
        }
        // The true cell's centre in the board's own space, taken through the board's transform and
        // the camera, so it follows both when they move. Tray pieces get it too.
        const glm::ivec2 home = grid.LatticeCentre(grid.TrueCell(id), 0);
        pieces.push_back({{"id", id},
                          {"group", s.group},
                          {"turns", tile->rotation},
                          {"tray", inTray},
                          {"at", at},
                          {"home", Point(screen(board->transform().transformPoint(
                                       {static_cast<float>(home.x), static_cast<float>(home.y), 0})))}});
    }
    const Timer* timer = world.findObjectOfType<Timer>(true);
    Json reply{{"ok", true},
               {"columns", board->columns},
               {"rows", board->rows},
               {"completed", board->IsCompleted()},
               {"seconds", timer ? Tenths(timer->TimeElapsed()) : 0.0},
               {"pieces", std::move(pieces)}};
    return reply;
}

}  // namespace driver
