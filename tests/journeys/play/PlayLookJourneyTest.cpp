// The puzzle's screens drawn on the tablet and the phone, written to build/<preset>/look/ for
// looking at: the cut with its tip, the board with the pinch hint, the pause menu, the music and
// background panels, the view tools with the preview, and the completion screen. Each is also
// checked where a fault would show: every control on screen and clear of the others, the main
// action amber.
#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "journeys/play/PlayJourney.h"
#include "platform/PrefStore.h"
#include "play/GamePlayManager.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

class PlayLook : public PlayJourney, public ::testing::WithParamInterface<const char*> {
  protected:
    engine::TexturePtr Shot(const std::string& what) {
        return testing_support::LookPicture(*game, "play-" + what + "-" + GetParam());
    }
    std::optional<engine::ScreenRect> Box(const std::string& name) {
        return testing_support::BoxOf(*game, name);
    }
    void ExpectClear(const std::vector<std::string>& names) { testing_support::ExpectClear(*game, names); }
    static bool Amber(const engine::Texture& shot, glm::vec2 at) {
        const engine::Color c = shot.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return c.r > 200 && c.g > 130 && c.g < 200 && c.b < 110;
    }
};

TEST_P(PlayLook, EveryScreenOfAPuzzle) {
    Start(GetParam());
    ASSERT_TRUE(ReachMenu());
    GameDirector* hub = Hub();
    ASSERT_TRUE(hub);
    hub->Preferences().SetInt("IsPinchZoomTutorialShown", 0);
    ASSERT_TRUE(OpenPuzzle(72, true, true, false, [&] {
        Shot("cutting");
        ExpectClear({"Progress Bar", "Tip"});
    }));
    Shot("board");
    ExpectClear({"Button - Menu", "Button - Eye", "Button - Tools"});
    game->wait(1.5);  // the pinch hint comes a moment after the opening zoom
    Shot("tutorial");

    Press("Button - Menu");
    game->wait(0.5);
    Shot("pause-menu");
    ExpectClear(
        {"Button - Exit", "Button - Restart", "Button - Background", "Button - Music", "Button - Help"});

    Press("Button - Music");
    game->wait(0.5);
    Shot("music");
    ExpectClear({"Row - Dreams", "Row - Serenity", "Row - Accordion", "Button - Previous", "Button - Play",
                 "Button - Next", "Button - Close Music"});
    Press("Button - Close Music");
    game->wait(0.5);

    Press("Button - Menu");
    game->wait(0.5);
    Press("Button - Background");
    game->wait(3);
    Shot("backgrounds");
    ExpectClear({"Background Panel"});
    ExpectClear({"6", "7", "Button - Close Backgrounds"});
    Press("Button - Close Backgrounds");
    game->wait(0.8);

    Press("Button - Eye");
    game->wait(0.5);
    Press("Toggle - Preview");
    game->wait(0.5);
    Shot("view-tools");
    ExpectClear({"Toggle - Preview", "Button - Edges", "Button - Collect", "Button - Close Tools"});
    ASSERT_TRUE(Box("Preview Window"));
    Press("Toggle - Preview");  // the preview goes: the board is solved below
    game->wait(0.3);
    EXPECT_FALSE(Box("Preview Window"));
    Press("Button - Close Tools");
    game->wait(0.5);

    Press("Button - Tools");
    game->wait(0.5);
    Shot("top-bar");
    ExpectClear({"Toggle - Zoom", "Toggle - Pan", "Button - Fit", "Button - Tools"});
    // With the view tools open too, the two bars stand one under the other, neither over the
    // other's captions.
    Press("Button - Eye");
    game->wait(0.5);
    Shot("both-bars");
    ExpectClear({"Top Bar", "Eye Menu", "Button - Close Tools", "Button - Menu"});
    Press("Button - Close Tools");
    game->wait(0.5);
    Press("Button - Tools");
    game->wait(0.5);

    PlacePieces();
    game->wait(2.5);
    engine::TexturePtr done = Shot("completion");
    ExpectClear({"Button - Done", "Finished Picture", "Time Text"});
    auto button = Box("Button - Done");
    ASSERT_TRUE(button && done);
    EXPECT_TRUE(Amber(*done, {button->x + 30, button->y + button->h / 2}))
        << "the way back is the main action";
}

// A board half done as a player leaves it: the picture growing from its true cells, the rest in
// the tray, at the smallest and the largest count.
TEST_P(PlayLook, HalfDoneBoards) {
    Start(GetParam());
    ASSERT_TRUE(ReachMenu());
    Hub()->Preferences().SetInt("IsPinchZoomTutorialShown", 1);
    for (int pieces : {42, 550}) {
        SCOPED_TRACE(pieces);
        ASSERT_TRUE(OpenPuzzle(pieces, false, true, false));
        PlacePieces(pieces / 2);
        game->wait(0.5);
        Shot("half-" + std::to_string(pieces));
        ExpectClear({"Button - Menu", "Button - Eye", "Button - Tools"});
        Press("Button - Menu");
        game->wait(0.5);
        Press("Button - Exit");
        ASSERT_TRUE(BackToMenu());
    }
}

// The tablet, the phone, and a phone of 2.2:1.
INSTANTIATE_TEST_SUITE_P(Devices, PlayLook, ::testing::Values("tablet", "phone", "2376x1080@400"),
                         DeviceTestName);

}  // namespace
}  // namespace journeys
