// Seeded random hands on every screen: taps on what shows and anywhere, drags, second fingers,
// the back key, trips to the background, opened notifications, the network dropping and coming
// back, typing into fields, and now and then a puzzle played to its end. Nothing may crash or
// leak (the suite runs under the sanitizers), the board stays whole, and afterwards the back key
// and ordinary taps still lead to a new puzzle whose pieces go where they belong.
//
// The run follows from its seed and length; both can be set by hand to run it longer:
//   TESSORA_RANDOM_INPUT_SEED=7 TESSORA_RANDOM_INPUT_STEPS=5000 ctest -R RandomInput
// TESSORA_RANDOM_INPUT_TRACE=1 prints every step to standard error as it is taken, for a run that
// ends in a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>
#include <sstream>

#include "board/Board.h"
#include "board/BoardState.h"
#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "driver/PuzzleCommands.h"
#include "engine/core/World.h"
#include "engine/draw/SceneWalk.h"
#include "journeys/menus/MenuJourney.h"
#include "journeys/play/PlayJourney.h"
#include "menus/KTImageCellScript.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "menus/MenuScreens.h"
#include "play/GamePlayManager.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

constexpr std::uint64_t kDefaultSeed = 20261229;
constexpr int kDefaultSteps = 120;
constexpr const char* kSeedVariable = "TESSORA_RANDOM_INPUT_SEED";
constexpr const char* kStepsVariable = "TESSORA_RANDOM_INPUT_STEPS";
constexpr const char* kTraceVariable = "TESSORA_RANDOM_INPUT_TRACE";

// The steps shown when the run fails.
constexpr std::size_t kRecentSteps = 30;
// A puzzle is played to its end only when it is this small: a bigger one takes too long a run.
constexpr int kMostPiecesToFinish = 72;
// How long the way back to a puzzle may take, in ordinary steps.
constexpr int kMostStepsBack = 60;
// Steered there from a random step, the way to a puzzle may be cut short.
constexpr int kMostStepsToAPuzzle = 20;
constexpr double kStepPause = 0.6;
// The difficulty popup's choices; the biggest takes long to cut under the sanitizers.
const char* const kChosenCounts[] = {"42", "42", "72", "143"};
// A drop this near the piece's true place is on it.
constexpr double kNearHome = 2.0;

// Opened notifications: packs of the catalogue (added per run), one that no catalogue holds, and
// additional data that names no pack or is no object at all.
const char* const kNotificationData[] = {"{}",
                                         R"({"packId": ""})",
                                         R"({"packId": 7})",
                                         R"({"packId": "NoSuchPack"})",
                                         "[1, 2]",
                                         "not json",
                                         R"({"packId": null, "extra": {"deep": [1, {"x": true}]}})"};
// Typed into whatever field has the focus.
const char* const kTypedTexts[] = {"sea",
                                   "",
                                   "  ",
                                   "Ünïcødé ✓",
                                   "%s%n",
                                   "a'); DROP TABLE x;--",
                                   "../../etc/passwd",
                                   "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"};

std::uint64_t SeedFromEnvironment() {
    const char* text = std::getenv(kSeedVariable);
    return text && *text ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
}

int StepsFromEnvironment() {
    const char* text = std::getenv(kStepsVariable);
    return text && *text ? std::max(0, std::atoi(text)) : kDefaultSteps;
}

bool IsControl(const driver::ScreenObject& o) {
    return o.path.find("/Button - ") != std::string::npos || o.path.find("/Toggle - ") != std::string::npos ||
           o.path.find("/Input - ") != std::string::npos;
}

class RandomInput : public PlayJourney, public ::testing::WithParamInterface<JourneyScreen> {
  protected:
    void SetUp() override {
        // Each screen walks its own way from the one seed.
        base_ = SeedFromEnvironment();
        seed_ = base_ + static_cast<std::uint64_t>(ScreenIndex());
        steps_ = StepsFromEnvironment();
        trace_ = std::getenv(kTraceVariable) != nullptr;
        rng_.seed(seed_);
        std::fprintf(stderr, "random input on %s: %s=%llu %s=%d\n", GetParam().name, kSeedVariable,
                     static_cast<unsigned long long>(base_), kStepsVariable, steps_);
    }

    static int ScreenIndex() {
        int i = 0;
        while (std::string_view(kJourneyScreens[i].name) != GetParam().name) ++i;
        return i;
    }

    // What a failure prints: the seed, the length and the last steps taken.
    std::string Replay() const {
        std::ostringstream out;
        out << "replay with " << kSeedVariable << "=" << base_ << " " << kStepsVariable << "=" << steps_
            << " on " << GetParam().name << "; the last steps:";
        for (const std::string& s : recent_) out << "\n  " << s;
        return out.str();
    }

    void Note(const std::string& step) {
        if (trace_) std::fprintf(stderr, "  %s\n", step.c_str());
        recent_.push_back(step);
        if (recent_.size() > kRecentSteps) recent_.pop_front();
    }

    int Pick(int count) {
        return count <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint64_t>(count));
    }
    bool Chance(int percent) { return Pick(100) < percent; }
    double Seconds(double most) { return most * static_cast<double>(Pick(1000)) / 1000.0; }
    template <typename T, std::size_t N>
    const T& AnyOf(const T (&items)[N]) {
        return items[static_cast<std::size_t>(Pick(static_cast<int>(N)))];
    }

    glm::vec2 ScreenSize() {
        return {static_cast<float>(game->world().screen().width),
                static_cast<float>(game->world().screen().height)};
    }
    glm::vec2 AnyPoint() {
        const glm::vec2 size = ScreenSize();
        return {static_cast<float>(Pick(static_cast<int>(size.x))),
                static_cast<float>(Pick(static_cast<int>(size.y)))};
    }
    // A point on something that shows: a control most of the time, anything else now and then.
    glm::vec2 AnyTarget(std::string& what) {
        const std::vector<driver::ScreenObject> objects = game->screen();
        std::vector<const driver::ScreenObject*> controls, all;
        for (const auto& o : objects) {
            all.push_back(&o);
            if (IsControl(o)) controls.push_back(&o);
        }
        const auto& from = !controls.empty() && Chance(75) ? controls : all;
        if (from.empty()) {
            what = "anywhere";
            return AnyPoint();
        }
        const driver::ScreenObject& o = *from[static_cast<std::size_t>(Pick(static_cast<int>(from.size())))];
        what = o.path;
        const float fx = 0.1f + 0.8f * static_cast<float>(Pick(100)) / 100.0f;
        const float fy = 0.1f + 0.8f * static_cast<float>(Pick(100)) / 100.0f;
        return {o.rect.x + o.rect.w * fx, o.rect.y + o.rect.h * fy};
    }
    static std::string At(glm::vec2 p) {
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }

    // Opened notifications may name any pack of the catalogue.
    std::string AnyNotification() {
        GameDirector* hub = Hub();
        if (hub && hub->MetaDataModel && !hub->MetaDataModel->_subCategoryModelList.empty() && Chance(50)) {
            const auto& packs = hub->MetaDataModel->_subCategoryModelList;
            const auto& pack = packs[static_cast<std::size_t>(Pick(static_cast<int>(packs.size())))];
            if (pack) return R"({"packId":")" + pack->SubCatId() + R"("})";
        }
        return AnyOf(kNotificationData);
    }

    bool BoardReady() {
        std::string why;
        return driver::ReadBoard(*game, why).has_value();
    }

    // Something that may come in the middle of a gesture.
    void Interrupt() {
        switch (Pick(6)) {
            case 0:
                Note("  back");
                game->back();
                break;
            case 1: {
                const double away = Seconds(3);
                Note("  pause " + std::to_string(away) + " s, resume");
                game->pause();
                game->wait(away);
                game->resume();
                break;
            }
            case 2: {
                const std::string data = AnyNotification();
                Note("  notify " + data);
                (void)game->notify(data);
                break;
            }
            case 3:
                online_ = !online_;
                Note(std::string("  network ") + (online_ ? "on" : "off"));
                (void)game->network(online_);
                break;
            case 4: {
                const glm::vec2 p = AnyPoint();
                Note("  second finger taps " + At(p));
                game->down(1, p);
                (void)game->up(1);
                break;
            }
            default: {
                const double w = Seconds(1);
                Note("  holds " + std::to_string(w) + " s");
                game->wait(w);
                break;
            }
        }
    }

    void Drag() {
        std::string what;
        const glm::vec2 from = Chance(60) ? AnyTarget(what) : AnyPoint();
        const glm::vec2 to = AnyPoint();
        const int moves = 1 + Pick(20);
        const bool interrupted = Chance(20);
        Note("drag " + At(from) + " to " + At(to) + " in " + std::to_string(moves) + " moves" +
             (what.empty() ? "" : " from " + what));
        game->down(0, from);
        for (int i = 1; i <= moves; ++i) {
            game->move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
            if (interrupted && i == moves / 2) Interrupt();
        }
        if (Chance(30)) game->wait(Seconds(1));  // held still before the lift
        (void)game->up(0);
    }

    // Two fingers: a pinch or a spread, or one finger that holds while the other wanders.
    void TwoFingers() {
        const glm::vec2 a = AnyPoint(), b = AnyPoint();
        const glm::vec2 middle = (a + b) * 0.5f;
        const bool pinch = Chance(50);
        const bool aLiftsFirst = Chance(50);
        const int moves = 2 + Pick(12);
        Note(std::string(pinch ? "pinch " : "spread ") + At(a) + " " + At(b) + " in " +
             std::to_string(moves));
        game->down(0, a);
        game->down(1, b);
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves) * (pinch ? 0.8f : -0.8f);
            game->move(0, a + (middle - a) * f);
            game->move(1, b + (middle - b) * f);
        }
        (void)game->up(aLiftsFirst ? 0 : 1);
        if (Chance(50)) game->move(aLiftsFirst ? 1 : 0, AnyPoint());
        (void)game->up(aLiftsFirst ? 1 : 0);
    }

    // Plays the puzzle on screen to its end, as far as the pieces go where they are taken.
    void FinishPuzzle() {
        Board* board = GetBoard();
        Note("finish the puzzle of " + std::to_string(board->PieceCount()) + " pieces");
        for (int id = 0; id < board->PieceCount() && !board->IsCompleted(); ++id) {
            if (!Place(id)) break;
            board = GetBoard();
            if (!board) return;
        }
    }

    void OneStep() {
        const int roll = Pick(100);
        if (roll < 36) {
            std::string what;
            const glm::vec2 p = AnyTarget(what);
            Note("tap " + At(p) + " on " + what);
            game->tap(p);
        } else if (roll < 44) {
            const glm::vec2 p = AnyPoint();
            Note("tap " + At(p));
            game->tap(p);
        } else if (roll < 58) {
            Drag();
        } else if (roll < 64) {
            TwoFingers();
        } else if (roll < 72) {
            Note("back");
            game->back();
        } else if (roll < 84) {
            Interrupt();
        } else if (roll < 87) {
            const std::string text = AnyOf(kTypedTexts);
            Note("type '" + text + "'");
            (void)game->type(text);
        } else if (roll < 90) {
            const double w = Seconds(4);
            Note("wait " + std::to_string(w) + " s");
            game->wait(w);
        } else if (roll < 96) {
            // The player's own way into a puzzle, so that the run spends time on the board, its
            // pause menu and its completion as well as in the menus.
            const std::string count = AnyOf(kChosenCounts);
            const bool rotation = Chance(50);
            Note("to a new puzzle of " + count + (rotation ? " turned" : " upright") + " pieces");
            (void)WayBackToAPuzzle(count, rotation, kMostStepsToAPuzzle);
        } else if (Board* board = GetBoard();
                   board && BoardReady() && board->PieceCount() <= kMostPiecesToFinish) {
            FinishPuzzle();
        }
        game->wait(Seconds(kStepPause));
    }

    // What the player sees now, for the record of where the run went.
    void RecordScreens() {
        for (const driver::ScreenObject& o : game->screen()) {
            for (std::string_view name :
                 {menus::kHomePanel, menus::kCollectionPanel, menus::kMainShopPanel, menus::kPackPagePanel}) {
                if (o.path.find(name) != std::string::npos) seen_.insert(std::string(name));
            }
            if (o.path.find("Popup") != std::string::npos) seen_.insert("a popup");
        }
        if (BoardReady()) seen_.insert(GetBoard()->IsCompleted() ? "a finished puzzle" : "a puzzle");
    }

    // The board after every step: whole, or none.
    void ExpectBoardWhole(const std::string& when) {
        Board* board = GetBoard();
        if (!board || !board->HasState()) return;
        std::string why;
        EXPECT_TRUE(board->State().Validate(&why)) << when << ": " << why;
    }

    // The game quit through one of its own buttons: start it again on the same folder.
    void StartAgainIfEnded() {
        if (!game->ended()) return;
        Note("the game quit; start again");
        Close();
        Start(GetParam().device, seed_ + static_cast<std::uint64_t>(++starts_));
        ASSERT_TRUE(ReachMenu()) << "the game did not start again";
        online_ = true;
    }

    bool Showing(const std::string& name) { return testing_support::ShowsWithin(*game, name); }
    bool PressIfShowing(const std::string& name) {
        if (!Showing(name) || !game->press(name).ok()) return false;
        Note("press " + name);
        game->wait(kStepPause);
        return true;
    }

    // Back keys and ordinary taps, from wherever the run left off, to a new puzzle of 42 upright
    // pieces of the first built-in picture; true once its board takes touches.
    bool WayBackToAPuzzle(const std::string& count = "42", bool rotation = false,
                          int mostSteps = kMostStepsBack) {
        bool chosen = false;
        for (int step = 0; step < mostSteps; ++step) {
            if (::testing::Test::HasFatalFailure()) return false;
            StartAgainIfEnded();
            if (chosen && BoardReady()) return true;
            engine::World& world = game->world();
            const bool inPuzzle = world.findScene(KTConstants::PUZZLE_SCENE) != nullptr;
            if (inPuzzle) {
                if (chosen) {
                    game->wait(kStepPause);
                    continue;
                }
                // A popup over the board first; the back key when a press changes nothing.
                if (step % 3 == 2) {
                    Note("back");
                    game->back();
                    game->wait(kStepPause);
                    continue;
                }
                if (PressIfShowing("Not now")) continue;
                // Out through the pause menu.
                if (PressIfShowing(std::string(KTConstants::YES_TEXT)) || PressIfShowing("Button - Exit") ||
                    PressIfShowing("Button - Menu"))
                    continue;
                Note("back");
                game->back();
                game->wait(kStepPause);
                continue;
            }
            if (!world.findScene(KTConstants::MENU_SCENE)) {
                game->wait(kStepPause);
                continue;
            }
            // Not the quit question of the menu's back key.
            if (PressIfShowing(std::string(KTConstants::NO_TEXT))) continue;
            // The difficulty popup, or the one of a picture in progress.
            if (Showing("Toggle - " + count)) {
                (void)PressIfShowing("Toggle - " + count);
                (void)PressIfShowing(rotation ? "Toggle - R" : "Toggle - S");
                // New, or Continue when that choice is in progress.
                chosen = PressIfShowing("Button - New") || PressIfShowing("Button - Continue");
                continue;
            }
            if (PressIfShowing("Button - New")) continue;
            if (KTMyCollectionMenu* c = menus::Collection(world);
                c && Showing(std::string(menus::kCollectionPanel))) {
                KTImageCellScript* centred = c->_currentCell.get();
                if (Showing("Button - All") && centred && centred->ImageId != FirstBuiltInPicture()) {
                    // The first built-in picture, at the start of every picture.
                    if (PressIfShowing("Button - All")) {
                        game->wait(1);
                        centred = c->_currentCell.get();
                        if (centred && centred->ImageId != FirstBuiltInPicture()) SwipeToStart();
                        continue;
                    }
                }
                if (KTImageCellScript* cell = c->_currentCell.get()) {
                    const engine::ScreenRect r = engine::ScreenRectOf(cell->transform());
                    Note("tap the centred picture");
                    game->tap({r.x + r.w / 2, r.y + r.h / 2});
                    game->wait(1);
                    continue;
                }
            }
            if (PressIfShowing("Button - Play")) {
                game->wait(1);
                continue;
            }
            Note("back");
            game->back();
            game->wait(kStepPause);
        }
        return chosen && BoardReady();
    }

    int FirstBuiltInPicture() {
        GameDirector* hub = Hub();
        if (!hub || !hub->MetaDataModel) return -1;
        for (const auto& pack : hub->MetaDataModel->_subCategoryModelList)
            if (pack && pack->IsLocal() && !pack->GetImageModels().empty())
                return pack->GetImageModels().front().GetImageId();
        return -1;
    }

    void SwipeToStart() {
        const glm::vec2 size = ScreenSize();
        const glm::vec2 from{size.x * 0.2f, size.y * 0.5f};
        Note("swipe the strip back to its start");
        game->drag(from, {size.x * 0.95f, size.y * 0.5f}, 0.2);
        game->wait(1.5);
    }

    std::uint64_t base_ = 0;  // as set by hand
    std::uint64_t seed_ = 0;  // this screen's
    int steps_ = 0;
    bool trace_ = false;
    bool online_ = true;
    int starts_ = 0;
    std::mt19937_64 rng_;
    std::deque<std::string> recent_;
    std::set<std::string> seen_;
};

TEST_P(RandomInput, NothingBreaksTheGameAndAPuzzleCanStillBePlayed) {
    SCOPED_TRACE(::testing::Message() << kSeedVariable << "=" << base_ << " on " << GetParam().name);
    Start(GetParam().device, seed_);
    ASSERT_TRUE(ReachMenu());
    for (int step = 0; step < steps_; ++step) {
        const std::string when = "step " + std::to_string(step);
        OneStep();
        ExpectBoardWhole(when);
        RecordScreens();
        ASSERT_NO_FATAL_FAILURE(StartAgainIfEnded()) << Replay();
        ASSERT_FALSE(HasFailure()) << when << "\n" << Replay();
    }
    std::string shown;
    for (const std::string& s : seen_) shown += " [" + s + "]";
    std::fprintf(stderr, "random input on %s went to:%s\n", GetParam().name, shown.c_str());

    // Every finger up, the network back, and the way to a puzzle by the back key and taps.
    online_ = true;
    (void)game->network(true);
    game->wait(1);
    if (!WayBackToAPuzzle()) {
        const std::string shot = ::testing::TempDir() + "random-input-" + GetParam().name + ".png";
        (void)game->shot(shot);
        FAIL() << "no way back to a puzzle; the screen is in " << shot << "\n" << Replay();
    }
    std::string why;
    auto board = driver::ReadBoard(*game, why);
    ASSERT_TRUE(board) << why;
    EXPECT_FALSE((*board)["completed"].get<bool>());
    // A piece from the tray to its true place stays there.
    const nlohmann::ordered_json* taken = nullptr;
    for (const auto& piece : (*board)["pieces"])
        if (piece["tray"].get<bool>() && !piece["at"].is_null()) {
            taken = &piece;
            break;
        }
    ASSERT_TRUE(taken) << "no piece shows in the tray";
    const int id = (*taken)["id"].get<int>();
    ASSERT_TRUE(Place(id)) << "piece " << id << " would not go to its place\n" << Replay();
    board = driver::ReadBoard(*game, why);
    ASSERT_TRUE(board) << why;
    const auto& placed = (*board)["pieces"][static_cast<std::size_t>(id)];
    EXPECT_FALSE(placed["tray"].get<bool>());
    EXPECT_NEAR(placed["at"][0].get<double>(), placed["home"][0].get<double>(), kNearHome);
    EXPECT_NEAR(placed["at"][1].get<double>(), placed["home"][1].get<double>(), kNearHome);
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomInput, ::testing::ValuesIn(kJourneyScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
