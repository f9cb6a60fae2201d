// The completion screen's share menu, played through the driver after a finished puzzle: the
// menu unfolds and folds, the gallery save asks nothing twice, the mail icon folds the menu. And
// the screen with the menu unfolded, and the developer panel, drawn on the tablet and two phones
// into build/<preset>/look/ for looking at, with every control of theirs on screen and clear of
// the others.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "devtools/DevTool.h"
#include "engine/core/World.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Text.h"
#include "journeys/play/PlayJourney.h"
#include "play/GamePlayManager.h"
#include "play/MenuButtonsCompletionScreen.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

class Share : public PlayJourney {
  protected:
    // Every piece in its place, the win sequence over and the completion screen up.
    void Win() {
        ASSERT_TRUE(OpenPuzzle(42, false, false, false));
        PlacePieces();
        ASSERT_TRUE(Play()->GameCompleted());
        for (double t = 0; t < 8 && !OnScreen("Button - Share"); t += 0.25) game->wait(0.25);
        ASSERT_TRUE(OnScreen("Button - Share"));
        game->wait(1.5);  // the opening and the review prompt's moment
    }
    MenuButtonsCompletionScreen* Menu() {
        return game->world().findObjectOfType<MenuButtonsCompletionScreen>();
    }
    // The gallery is written on the device kit's own thread; its answer comes in the next frame.
    void SavesDone() {
        game->run()->Native().Plugin().WaitForSaves();
        game->wait(0.6);
    }
    std::optional<engine::ScreenRect> Box(const std::string& name) {
        return testing_support::BoxOf(*game, name);
    }
    // The share menu's and the panel's controls are all touch targets.
    void ExpectClear(const std::vector<std::string>& names) {
        testing_support::ExpectClear(*game, names, /*touchSized=*/true);
    }
    void Shot(const std::string& what, const std::string& device) {
        testing_support::LookShot(*game, what + "-" + device);
    }
};

TEST_F(Share, TheGallerySaveSavesOnceAndTheMailFoldsTheMenu) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_NO_FATAL_FAILURE(Win());
    MenuButtonsCompletionScreen* menu = Menu();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(OnScreen("Button - Mail")) << "folded at first";

    Press("Button - Share");
    game->wait(0.4);
    EXPECT_TRUE(menu->Unfolded());
    ASSERT_TRUE(OnScreen("Button - Save"));
    Press("Button - Save");
    SavesDone();
    EXPECT_FALSE(menu->Unfolded()) << "a save folds the menu";
    ASSERT_TRUE(OnScreen("Successfully saved photo to photo library."));
    EXPECT_TRUE(OnScreen("HURRAY"));
    const std::string folder = Hub()->currentSubcategory->SubCatName();
    const fs::path saved = data.path() / "Gallery" / (folder + PuzzleId() + ".jpg");
    EXPECT_TRUE(fs::is_regular_file(saved)) << saved;
    Press("OK");
    game->wait(0.6);

    // A second save says the picture is there, asks the device kit nothing, and leaves the menu
    // as it was; the screen's buttons wait for the answer.
    Press("Button - Share");
    game->wait(0.4);
    Press("Button - Save");
    game->wait(0.6);
    ASSERT_TRUE(OnScreen("Photo already exist in photo library."));
    EXPECT_TRUE(menu->Unfolded());
    EXPECT_TRUE(menu->PopupWaiting());
    EXPECT_FALSE(menu->screenButtons->interactable()) << "the screen's buttons wait for the answer";
    EXPECT_EQ(std::distance(fs::directory_iterator(data.path() / "Gallery"), fs::directory_iterator()), 1);
    game->back();  // the popup's OK
    game->wait(0.6);
    EXPECT_TRUE(menu->screenButtons->interactable());

    // The mail opens the desktop's composer, which a driven game starts none of.
    Press("Button - Mail");
    game->wait(0.4);
    EXPECT_FALSE(menu->Unfolded());
    Press("Button - Done");
    ASSERT_TRUE(BackToMenu());
}

TEST_F(Share, AFailedSaveSaysSoAndTheNextTapTriesAgain) {
    Start("tablet");
    ASSERT_TRUE(ReachMenu());
    ASSERT_NO_FATAL_FAILURE(Win());
    MenuButtonsCompletionScreen* menu = Menu();
    ASSERT_TRUE(menu);
    // A file where the gallery's folder should be: nothing can be written there.
    const fs::path gallery = data.path() / "Gallery";
    fs::remove_all(gallery);
    { std::ofstream(gallery) << "no folder"; }
    Press("Button - Share");
    game->wait(0.4);
    Press("Button - Save");
    SavesDone();
    ASSERT_TRUE(OnScreen("Failed to save in photo library."));
    EXPECT_FALSE(menu->AlreadyImageSaved());
    Press("OK");
    game->wait(0.6);

    fs::remove(gallery);
    Press("Button - Share");
    game->wait(0.4);
    Press("Button - Save");
    SavesDone();
    EXPECT_TRUE(OnScreen("Successfully saved photo to photo library."));
    EXPECT_TRUE(menu->AlreadyImageSaved());
}

class ShareLook : public Share, public ::testing::WithParamInterface<const char*> {};

TEST_P(ShareLook, TheShareMenuAndTheDeveloperPanelShowWhole) {
    Start(GetParam());
    ASSERT_TRUE(ReachMenu());
    ASSERT_NO_FATAL_FAILURE(Win());
    Press("Button - Share");
    game->wait(0.5);
    ExpectClear({"Button - Done", "Button - Share", "Button - Save", "Button - Mail", "Finished Picture"});
    Shot("share-menu", GetParam());

    DevTool* tool = DevTool::Instance(game->world());
    ASSERT_TRUE(tool);
    tool->ShowDevPanel(true);
    game->wait(0.2);
    ExpectClear({"Button - Set name",
                 "Input - Display name",
                 "Button - Set groups",
                 "Input - Test groups",

                 "Input - User name",
                 "Button - Log out",
                 "Button - Shuffle",
                 "Button - Finish puzzle",
                 "Button - Test music",
                 "Button - Reset catalogue",
                 "Button - Reset preferences",
                 "Button - Quit",
                 "Button - Production",
                 "Button - Dev",
                 "Button - Hosted dev",
                 "Input - Server",
                 "Input - Functions",
                 "Input - App id",
                 "Input - REST key",
                 "Input - Bucket",
                 "Button - Switch server",
                 "Button - Reset switch",
                 "Button - Close Developer Panel"});
    // The house switch, as in the settings: on screen beside its caption.
    EXPECT_TRUE(Box("Toggle - Next start, log in as/Pill"));
    // Its buttons read as one set: every label at one size, however long its words ("Hosted dev"
    // in a third of the column, "Reset preferences" in half of it).
    std::set<long> sizes;
    for (const engine::Text* text : tool->object().getAllInChildren<engine::Text>())
        if (text->object().name() == "Text" && text->object().parent()->name().starts_with("Button - "))
            sizes.insert(std::lround(text->layout().fontSize));
    EXPECT_EQ(sizes.size(), 1u) << "from " << *sizes.begin() << " to " << *sizes.rbegin();
    Shot("developer-panel", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Devices, ShareLook, ::testing::Values("tablet", "phone", "2376x1080@420"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
}  // namespace journeys
