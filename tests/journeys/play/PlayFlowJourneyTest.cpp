// The puzzle flow's edges, played by finger through the driver: leaving in the moment after a win,
// a game killed on its completion card, the completion screen shown twice, the pinch hint at a
// quick win, continuing on a screen of another shape, the back key and the pause
// at each stage, the power-ups and a restart in the middle of one, the pause menu's clock, and the
// pause menu's entries with its How-to-play card and the corner controls' captions.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "board/Board.h"
#include "board/hud/Timer.h"
#include "board/pieces/Tile.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "devtools/DevTool.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "journeys/play/PlayJourney.h"
#include "platform/Json.h"
#include "platform/PrefStore.h"
#include "play/CompletionAnimationController.h"
#include "play/GamePlayManager.h"
#include "play/KTInGameMenuController.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PowerUpManager.h"
#include "services/SoundFxManager.h"
#include "shop/KTRecomendedPackItem.h"
#include "support/KillAtRandom.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

class Flow : public PlayJourney {
  protected:
    play::KTPuzzleStatesModel Stored() {
        auto parsed = platform::json::Parse(File("puzzleStates"));
        return parsed ? play::KTPuzzleStatesModel::FromJson(*parsed) : play::KTPuzzleStatesModel();
    }
    int Counter(play::KTPuzzleType type, bool rotation, bool clock) {
        auto record = Stored().GetProgressModel(PuzzleId());
        return record ? record->Counter(type, rotation, clock) : 0;
    }
    // Every piece but the last in its place; the last lies in the tray.
    int AllButOne() {
        Board* board = GetBoard();
        EXPECT_TRUE(board);
        PlacePieces(board->PieceCount() - 1);
        for (int id = 0; id < board->PieceCount(); ++id)
            if (board->State().InTray(id)) return id;
        return -1;
    }
    // Until the completion screen shows; answers whether it came.
    bool CompletionScreenShows() {
        for (double t = 0; t < 5 && !Play()->winnerScreen->activeInHierarchy(); t += 0.1) game->wait(0.1);
        return Play()->winnerScreen->activeInHierarchy();
    }
    CompletionAnimationController* Completion() {
        return Play()->winnerScreen->get<CompletionAnimationController>();
    }
    std::vector<KTRecomendedPackItem*> PackTiles() {
        return Play()->winnerScreen->getAllInChildren<KTRecomendedPackItem>();
    }
};

// The win reaches the disk as it reaches the model, not at the next autosave up to a minute
// later: a game killed while its completion card shows keeps its win, and the card showed the
// time that was saved.
TEST_F(Flow, AGameKilledOnItsCompletionCardKeepsItsWin) {
    const auto end = testing_support::RunInChild(0, 0, [this](const testing_support::ChildReport& report) {
        Start("tablet");
        if (!ReachMenu() || !OpenPuzzle(42, false, true, false)) return;
        PlacePieces();
        if (!CompletionScreenShows()) return;
        game->wait(2);  // the card's clock has come in
        report.Finished(1);
        const engine::Text* shown = Completion()->timeText.get();
        // The card's time, as a whole number of seconds.
        const std::string text = shown ? shown->text() : "";
        int h = 0, m = 0, sec = 0;
        if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &m, &sec) == 3)
            report.Finished(h * 3600 + m * 60 + sec);
        ::raise(SIGKILL);
    });
    ASSERT_TRUE(end.killed) << "the child reached its completion card";
    ASSERT_EQ(end.finished.size(), 2u) << "the card showed a time";

    const play::KTPuzzleStatesModel stored = Stored();
    ASSERT_EQ(stored.puzzlesCompleted.size(), 1u) << File("puzzleStates");
    EXPECT_EQ(static_cast<std::int64_t>(stored.puzzlesCompleted[0].timeSpent), end.finished[1])
        << "the card shows the time that is saved";
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Hub()->puzzleStates);
    EXPECT_EQ(Hub()->puzzleStates->puzzlesCompleted.size(), 1u) << "the next start counts the win";
}

// The completion screen shown a second time in one scene (a restart confirmed during the win
// sequence hides it until the next win; the developer panel shows it at will) fills its packs
// anew instead of stacking a second set under the first.
TEST_F(Flow, ACompletionScreenShownAgainHoldsOneSetOfPacks) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    Hub()->Preferences().SetInt("reviewStatus", 1);  // no review prompt over the screen
    // Forest Trails shares most of its tags with packs the player has not got.
    constexpr const char* kPlayed = "Forest Trails";
    ASSERT_TRUE(GetPack(kPlayed));
    ASSERT_TRUE(OpenPuzzle(42, false, false, false, {}, kPlayed));
    PlacePieces();
    ASSERT_TRUE(CompletionScreenShows());
    game->wait(2);
    const std::size_t packs = Completion()->recommendedPacks.size();
    ASSERT_GT(packs, 0u) << "the built-in packs have packs like them";
    ASSERT_EQ(PackTiles().size(), packs);

    Play()->RestartBoard();
    game->wait(0.5);
    ASSERT_FALSE(Play()->winnerScreen->activeInHierarchy());
    DevTool* devTool = DevTool::Instance(game->world());
    ASSERT_TRUE(devTool);
    devTool->FinishPuzzleButtonClick();
    game->wait(2);
    ASSERT_TRUE(Play()->winnerScreen->activeInHierarchy());
    const std::vector<KTRecomendedPackItem*> tiles = PackTiles();
    ASSERT_EQ(tiles.size(), Completion()->recommendedPacks.size());
    for (std::size_t i = 0; i < tiles.size(); ++i)
        EXPECT_EQ(tiles[i]->subcategoryModel, Completion()->recommendedPacks[i]) << "in the order given";
    EXPECT_TRUE(OnScreen(Completion()->recommendedPacks.front()->SubCatDisplayName()));
}

TEST_F(Flow, LeavingInTheMomentAfterAWinStillWritesTheCompletion) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    for (const char* way : {"back key", "pause menu"}) {
        SCOPED_TRACE(way);
        ASSERT_TRUE(OpenPuzzle(42, false, false, false));
        const int last = AllButOne();
        ASSERT_GE(last, 0);
        ASSERT_TRUE(Place(last));
        ASSERT_TRUE(Play()->GameCompleted());
        ASSERT_FALSE(Play()->winnerScreen->activeInHierarchy()) << "the win sequence is still running";
        if (std::string(way) == "back key") {
            game->back();
            game->wait(0.6);
            Press("YES");
        } else {
            Press("Button - Menu");
            game->wait(0.5);
            Press("Button - Exit");
        }
        ASSERT_TRUE(BackToMenu());
        EXPECT_FALSE(Hub()->Constants().IS_WON) << "the way out clears the won flag";
    }
    const play::KTPuzzleStatesModel stored = Stored();
    EXPECT_EQ(stored.puzzlesCompleted.size(), 2u) << "both completions were written";
    EXPECT_FALSE(stored.GetProgressModel(PuzzleId()));
}

// A game finished while the pinch hint still shows: the hint goes with the win, as at a pinch,
// and is not shown again.
TEST_F(Flow, ThePinchHintEndsWithTheWin) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    Hub()->Preferences().SetInt("IsPinchZoomTutorialShown", 1);
    ASSERT_TRUE(OpenPuzzle(42, false, false, false));
    const int last = AllButOne();
    ASSERT_GE(last, 0);
    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Exit");
    ASSERT_TRUE(BackToMenu());

    Hub()->Preferences().SetInt("IsPinchZoomTutorialShown", 0);
    ASSERT_TRUE(OpenPuzzle(42, false, false, true));
    game->wait(1.5);
    ASSERT_TRUE(testing_support::ShowsWithin(*game, "Pinch Tutorial"))
        << "the hint shows on the continued game";
    ASSERT_TRUE(Place(last));
    ASSERT_TRUE(Play()->GameCompleted());
    EXPECT_FALSE(testing_support::ShowsWithin(*game, "Pinch Tutorial"));
    game->wait(3);
    EXPECT_TRUE(Play()->winnerScreen->activeInHierarchy());
    EXPECT_FALSE(testing_support::ShowsWithin(*game, "Pinch Tutorial"))
        << "the completion screen stands alone";
    EXPECT_EQ(Hub()->Preferences().GetInt("IsPinchZoomTutorialShown", 0), 1);
}

TEST_F(Flow, AGameContinuedOnAScreenOfAnotherShapeFindsItsPieces) {
    Start("2048x1536@264");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(143, false, true, false));
    PlacePieces(40);
    Board* board = GetBoard();
    std::vector<int> placed;
    for (int id = 0; id < board->PieceCount(); ++id)
        if (board->State().OnBoard(id)) placed.push_back(id);
    const int margins = board->Grid().extraHorizontalTileSpace;
    game->pause();  // to the background: saved
    Close();

    Start("2560x1080@200");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(143, false, true, true));
    board = GetBoard();
    ASSERT_NE(board->Grid().extraHorizontalTileSpace, margins)
        << "a screen of another shape has other margins";
    for (int id : placed) EXPECT_TRUE(AtHome(id)) << id;
    std::string why;
    EXPECT_TRUE(board->State().Validate(&why)) << why;
    const int merges = board->State().MergesShown();
    EXPECT_EQ(Play()->progressModel->Counter(play::KTPuzzleType::x143, false, true), 1 + merges);
    PlacePieces();
    EXPECT_TRUE(board->IsCompleted());
}

TEST_F(Flow, TheBackKeyAndThePauseAtEachStage) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    // While the pieces are cut the back key does nothing and a pause saves nothing.
    bool checked = false;
    ASSERT_TRUE(OpenPuzzle(550, false, true, false, [&] {
        game->back();
        game->pause();
        game->resume();
        EXPECT_FALSE(Exists("puzzleStates") && Stored().GetProgressModel(PuzzleId()));
        EXPECT_FALSE(OnScreen("ALERT!"));
        checked = true;
    }));
    EXPECT_TRUE(checked);
    // Once they are handed over, a pause saves the variant; the back key asks first.
    PlacePieces(3);
    game->pause();
    game->resume();
    EXPECT_EQ(Counter(play::KTPuzzleType::x550, false, true), 1 + GetBoard()->State().MergesShown());
    EXPECT_TRUE(Exists(PuzzleId() + "_550_st"));
    game->back();
    game->wait(0.6);
    EXPECT_TRUE(OnScreen("Are you sure you want to leave the game?"));
    game->back();  // the popup takes the key: no second popup
    game->wait(0.6);
    EXPECT_FALSE(OnScreen("Are you sure you want to leave the game?"));
    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Exit");
    ASSERT_TRUE(BackToMenu());

    // With the completion screen up the back key closes it to the menu (the review prompt, which
    // would take the key first, was answered long ago).
    Hub()->Preferences().SetInt("reviewStatus", 1);
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    PlacePieces();
    game->wait(2.5);
    ASSERT_TRUE(Play()->winnerScreen->activeInHierarchy());
    game->back();
    ASSERT_TRUE(BackToMenu());
    EXPECT_TRUE(Hub()->Constants().IS_WON) << "closing the completion screen keeps the won flag";
}

TEST_F(Flow, ThePowerUpsAndARestartInTheMiddleOfACollect) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    Board* board = GetBoard();
    PowerUpManager* powerUps = Play()->GetPowerUpManager();

    // The edges: only border pieces show in the tray, then all again.
    Press("Button - Eye");
    game->wait(0.5);
    Press("Button - Edges");
    game->wait(0.5);
    int shown = 0;
    for (int id = 0; id < board->PieceCount(); ++id)
        if (board->TileById(id)->cell && board->TileById(id)->cell->activeSelf()) {
            ++shown;
            EXPECT_TRUE(board->Grid().IsBorderPiece(id)) << id;
        }
    EXPECT_EQ(shown, 22);
    Press("Button - Edges");
    game->wait(0.5);
    Press("Button - Close Tools");
    game->wait(0.5);

    // Three loose pieces off the picture, and a pair of joined pieces half off its left edge.
    const board::BoardGrid grid = board->Grid();
    ASSERT_TRUE(Place(0));
    ASSERT_TRUE(Place(1));
    DragOnBoard(ScreenOfPiece(1), ScreenOfPiece(1) - (ScreenOfHome(1) - ScreenOfHome(0)));
    ASSERT_EQ(board->State().Members(0).size(), 2u);
    ASSERT_LT(board->State().Position(0).x, grid.pieceHorizontalDistance / 2) << "the pair sticks out";
    for (int id : {20, 24, 38}) ASSERT_TRUE(Place(id));

    Press("Button - Eye");
    game->wait(0.5);
    Press("Button - Collect");
    EXPECT_TRUE(powerUps->Collecting());
    EXPECT_FALSE(board->canHandle) << "no drags while a collect runs";
    for (int id : {20, 24, 38}) EXPECT_TRUE(board->State().InTray(id)) << "in the tray from the take-off";
    EXPECT_FALSE(powerUps->StartCollect()) << "a second collect during one does nothing";
    game->wait(4);
    EXPECT_FALSE(powerUps->Collecting());
    EXPECT_TRUE(board->canHandle);
    EXPECT_FALSE(powerUps->Blackout->activeSelf());
    for (int id : {20, 24, 38}) EXPECT_FALSE(board->TileById(id)->object().activeSelf()) << id;
    EXPECT_GE(board->State().Position(0).x, grid.pieceHorizontalDistance / 2) << "the pair is brought inside";
    EXPECT_EQ(board->State().Members(0).size(), 2u);

    // A collect ended by a restart: every piece in the tray, drags on.
    for (int id : {20, 24}) ASSERT_TRUE(Place(id));
    ASSERT_TRUE(powerUps->StartCollect());
    game->wait(0.2);
    Play()->RestartBoard();
    game->wait(1);
    EXPECT_FALSE(powerUps->Collecting());
    EXPECT_TRUE(powerUps->PowerUpAnimationCompleted());
    EXPECT_TRUE(board->canHandle);
    EXPECT_FALSE(powerUps->Blackout->activeSelf());
    for (int id = 0; id < board->PieceCount(); ++id) EXPECT_TRUE(board->State().InTray(id)) << id;
    EXPECT_EQ(Play()->progressModel->Counter(play::KTPuzzleType::x42, false, true), 1);
    ASSERT_TRUE(Place(5)) << "drags work after the restart";

    // A collect ended by leaving: the puzzle continued next starts with drags on, and its pieces
    // take fingers.
    ASSERT_TRUE(Place(20));
    ASSERT_TRUE(powerUps->StartCollect());
    game->wait(0.2);
    game->back();
    game->wait(0.6);
    Press("YES");
    ASSERT_TRUE(BackToMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, true));
    EXPECT_TRUE(GetBoard()->canHandle);
    EXPECT_FALSE(Play()->GetPowerUpManager()->Collecting());
    EXPECT_TRUE(Play()->GetPowerUpManager()->PowerUpAnimationCompleted());
    for (int id : {5, 20}) EXPECT_TRUE(GetBoard()->State().InTray(id)) << "collected before the way out";
    auto next = VisibleTrayPiece();
    ASSERT_TRUE(next);
    EXPECT_TRUE(Place(*next));
}

TEST_F(Flow, ThePauseMenuHoldsTheClockAndATapBesideItLetsItRun) {
    Start("phone");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    Timer* clock = Play()->timer.get();
    ASSERT_TRUE(clock);
    Press("Button - Menu");
    game->wait(0.5);
    const float paused = clock->TimeElapsed();
    game->wait(3);
    EXPECT_FLOAT_EQ(clock->TimeElapsed(), paused);
    game->tap({30, 30});  // beside the menu
    game->wait(0.5);
    EXPECT_FALSE(OnScreen("Button - Exit"));
    game->wait(2);
    EXPECT_GT(clock->TimeElapsed(), paused + 1.5f) << "the clock runs on";

    // Paused, the controls beside the menu lie under its dim with the rest of the board: drawn
    // below it, and a tap on one is a tap beside the menu. The view tools, opened, stand over
    // their own dim.
    auto drawnAt = [&](const std::string& name) {
        const std::vector<driver::ScreenObject> shown = game->screen();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].path.ends_with("/" + name)) return static_cast<int>(i);
        return -1;
    };
    Press("Button - Menu");
    game->wait(0.5);
    ASSERT_GE(drawnAt("Button - Eye"), 0);
    EXPECT_GT(drawnAt("Blackout"), drawnAt("Button - Eye"));
    EXPECT_GT(drawnAt("Blackout"), drawnAt("Button - Tools"));
    EXPECT_GT(drawnAt("Button - Exit"), drawnAt("Blackout")) << "the menu stays over it";
    Press("Button - Eye");
    game->wait(0.5);
    EXPECT_FALSE(OnScreen("Button - Exit"));
    EXPECT_FALSE(OnScreen("Eye Menu")) << "the tap closed the menu and opened nothing";
    Press("Button - Eye");
    game->wait(0.5);
    ASSERT_TRUE(OnScreen("Eye Menu"));
    EXPECT_GT(drawnAt("Button - Close Tools"), drawnAt("Blackout"));
    Press("Button - Menu");
    game->wait(0.5);
    EXPECT_FALSE(OnScreen("Eye Menu")) << "the menu button over open tools closes them";
    EXPECT_FALSE(OnScreen("Button - Exit")) << "and opens no menu over them";
    EXPECT_FALSE(OnScreen("Blackout"));
    Press("Button - Eye");
    game->wait(0.5);
    ASSERT_TRUE(OnScreen("Eye Menu"));
    Press("Button - Close Tools");
    game->wait(0.5);

    // A background chosen in the panel is shown and kept.
    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Background");
    game->wait(3);
    Press("7");
    EXPECT_EQ(Hub()->Preferences().GetString("background"), "7");
    Press("Button - Close Backgrounds");
    game->wait(0.8);
    EXPECT_GT(clock->TimeElapsed(), paused + 1.5f);

    // The music rows, and the zoom switch of the top bar.
    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Music");
    game->wait(0.5);
    Press("Row - Dreams");
    EXPECT_NE(Hub()->Preferences().GetString("MusicPlayer").find(R"("Dreams":"1")"), std::string::npos);
    Press("Button - Close Music");
    game->wait(0.5);
    Press("Button - Tools");
    game->wait(0.5);
    Press("Toggle - Zoom");
    EXPECT_EQ(Hub()->Preferences().GetInt("zoomEnabled", 1), 0);

    // A confirmed restart: every piece back in the tray, the clock from 0, the counter at 1.
    PlacePieces(4);
    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Restart");
    game->wait(0.6);
    Press("YES");
    game->wait(1);
    for (int id = 0; id < 42; ++id) EXPECT_TRUE(GetBoard()->State().InTray(id)) << id;
    EXPECT_EQ(Play()->progressModel->Counter(play::KTPuzzleType::x42, false, true), 1);
    EXPECT_LT(clock->TimeElapsed(), 2);
}

TEST_F(Flow, ThePauseMenuItsHowToPlayCardAndTheCornerCaptions) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, false, true, false));
    KTInGameMenuController* menu = Play()->inGameMenu.get();
    auto centre = [&](const std::string& name) { return testing_support::CentreOf(*game, name); };
    const std::string hint = "Tap beside the menu to play on";

    // A corner control's caption shows while a finger holds it and goes when the finger leaves.
    const glm::vec2 eye = centre("Button - Eye");
    game->down(0, eye);
    EXPECT_TRUE(OnScreen("Caption - View tools"));
    game->move(0, eye - glm::vec2{500, 0});
    ASSERT_TRUE(game->up(0).ok());
    EXPECT_FALSE(OnScreen("Caption - View tools"));
    EXPECT_FALSE(OnScreen("Button - Close Tools")) << "lifted beside the eye: no tap";

    // The game menu button hides itself under the finger that opens the menu: its caption goes too.
    game->down(0, centre("Button - Menu"));
    EXPECT_TRUE(OnScreen("Caption - Menu"));
    ASSERT_TRUE(game->up(0).ok());
    game->wait(0.5);
    ASSERT_TRUE(menu->MenuOpen());
    EXPECT_FALSE(OnScreen("Caption - Menu"));
    EXPECT_FALSE(OnScreen(hint)) << "the hint comes a moment after the menu";
    game->wait(1);
    EXPECT_TRUE(OnScreen(hint));

    // An entry is amber while held and runs a moment after the release.
    const glm::vec2 music = centre("Button - Music");
    game->down(0, music);
    EXPECT_TRUE(OnScreen("Highlight"));
    EXPECT_TRUE(OnScreen("White Label"));
    ASSERT_TRUE(game->up(0).ok());
    EXPECT_FALSE(OnScreen("Highlight"));
    game->wait(0.08);
    EXPECT_FALSE(OnScreen("Music Panel"));
    game->wait(0.1);
    EXPECT_TRUE(OnScreen("Music Panel"));
    Press("Button - Close Music");
    game->wait(0.5);
    EXPECT_FALSE(OnScreen("Caption - Menu")) << "the menu button is back without its caption";

    // A finger that slides off Exit before it lifts leaves the puzzle alone.
    Press("Button - Menu");
    game->wait(0.5);
    const glm::vec2 exit = centre("Button - Exit");
    game->down(0, exit);
    game->move(0, exit + glm::vec2{0, 400});
    ASSERT_TRUE(game->up(0).ok());
    game->wait(0.5);
    ASSERT_TRUE(Play());
    EXPECT_TRUE(menu->MenuOpen());

    // Help shows the card over the menu; its close button has looks and a click of its own, and
    // leaves the menu open.
    Press("Button - Help");
    game->wait(0.3);
    ASSERT_TRUE(OnScreen("How To Play"));
    game->wait(1);                             // the menu's own clicks have played out
    const glm::vec2 close = centre("Normal");  // the close button's plain face
    game->down(0, close);
    EXPECT_TRUE(OnScreen("Ring"));
    EXPECT_FALSE(OnScreen("Normal"));
    ASSERT_TRUE(game->up(0).ok());
    EXPECT_FALSE(OnScreen("How To Play"));
    EXPECT_TRUE(OnScreen("Button - Exit"));
    auto* click = game->world().find("Close Help Sound")->get<engine::AudioSource>();
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FALSE(game->world().find(SoundFxManager::kSoundObjectName)) << "no second click";

    // The back key takes the card first; a tap beside the menu closes both.
    Press("Button - Help");
    game->wait(0.3);
    game->back();
    game->wait(0.6);
    EXPECT_FALSE(OnScreen("How To Play"));
    EXPECT_TRUE(menu->MenuOpen());
    EXPECT_FALSE(OnScreen("Are you sure you want to leave the game?"));
    Press("Button - Help");
    game->wait(0.3);
    game->tap({30, 30});
    game->wait(0.5);
    EXPECT_FALSE(menu->MenuOpen());
    EXPECT_FALSE(OnScreen("How To Play"));

    // Some seconds on, the hint has gone for good, and the menu opens as before without it.
    game->wait(5);
    Press("Button - Menu");
    game->wait(0.5);
    EXPECT_FALSE(game->world().find("Resume Hint"));
    EXPECT_TRUE(OnScreen("Button - Exit"));
    EXPECT_FALSE(OnScreen("How To Play")) << "the card stays closed until asked for";
}

TEST_F(Flow, TheNewPackDialogSavesOnYesAndTheReviewPromptAsksAfterAWin) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, true, false, false));
    PlacePieces(5);
    Play()->inGameMenu->OnPushBackDialog();
    game->wait(0.6);
    ASSERT_TRUE(OnScreen("New pack is available"));
    Press("Not now");
    game->wait(0.6);
    EXPECT_TRUE(Play()) << "the puzzle goes on";
    const int merges = GetBoard()->State().MergesShown();
    Play()->inGameMenu->OnPushBackDialog();
    game->wait(0.6);
    Press("Yes");
    ASSERT_TRUE(BackToMenu());
    EXPECT_EQ(Counter(play::KTPuzzleType::x42, true, false), 1 + merges) << "saved on the way out";
    EXPECT_FALSE(Hub()->Constants().IS_WON);

    // Three new days counted: the next win asks for a review; Yes is remembered.
    Hub()->Preferences().SetInt("reviewStatus", 0);
    Hub()->Preferences().SetInt("activeDaysBeforeReview", 3);
    ASSERT_TRUE(OpenPuzzle(42, true, false, true));
    PlacePieces();
    game->wait(4);
    ASSERT_TRUE(OnScreen("WHAT DO YOU THINK?"));
    Press("YES");
    game->wait(0.6);
    EXPECT_EQ(Hub()->Preferences().GetInt("reviewStatus"), 1);
    EXPECT_EQ(Hub()->Preferences().GetInt("activeDaysBeforeReview"), 0);
    Press("Button - Done");
    ASSERT_TRUE(BackToMenu());
    EXPECT_EQ(Stored().puzzlesCompleted.size(), 1u);
}

TEST_F(Flow, ThePreviewWindowMovesAndGrowsUnderFingersAndLeavesThePiecesBelowAlone) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(OpenPuzzle(42, true, false, false));
    Press("Button - Eye");
    game->wait(0.5);
    Press("Toggle - Preview");
    game->wait(0.3);
    Press("Button - Close Tools");
    game->wait(0.5);
    engine::Object* window = game->world().find("Preview Window");
    ASSERT_TRUE(window && window->activeInHierarchy());
    auto box = [&] {
        for (const driver::ScreenObject& o : game->screen())
            if (o.path.ends_with("/Preview Window")) return o.rect;
        return engine::ScreenRect{};
    };
    const engine::ScreenRect start = box();
    const float width = window->transform().size().x;

    // A drag far to the left leaves the frame one unit inside the play area's edge.
    const glm::vec2 middle{start.x + start.w / 2, start.y + start.h / 2};
    DragOnBoard(middle, middle + glm::vec2{-1500, 300});
    EXPECT_FLOAT_EQ(window->transform().anchoredPosition().x, width / 2 + 1);
    EXPECT_GT(box().y, start.y) << "it went down as far as the finger";

    // Two fingers on it pinch it larger, in its proportions, up to half the picture's width.
    const engine::ScreenRect r = box();
    const glm::vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    game->down(0, c - glm::vec2{40, 0});
    game->down(1, c + glm::vec2{40, 0});
    for (int s = 1; s <= 10; ++s) {
        game->move(0, c - glm::vec2{40.0f + 10 * s, 0});
        game->move(1, c + glm::vec2{40.0f + 10 * s, 0});
    }
    (void)game->up(0);
    (void)game->up(1);
    game->wait(0.3);
    const glm::vec2 size = window->transform().size();
    EXPECT_GT(size.x, width);
    EXPECT_LE(size.x, 900);
    EXPECT_NEAR(size.y, size.x * 1536.0f / 1800.0f, 0.01f);
    for (int id = 0; id < 42; ++id) EXPECT_TRUE(GetBoard()->State().InTray(id)) << "no piece moved";
}

}  // namespace
}  // namespace journeys
