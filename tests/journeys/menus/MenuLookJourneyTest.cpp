// Every screen and popup of the menus on the tablet (4:3), the phone (16:9) and a 2.2:1 phone,
// written to build/<preset>/look/ for looking at. Each is also checked where a fault would show:
// everything that shows lies on the screen, every touch target is 110 units or more and apart
// from the others, and no text is set below 34 units.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Options.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "core/KTConfigurationModel.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "journeys/menus/MenuJourney.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/KTMyCollectionMenu.h"
#include "play/KTPuzzleStatesModel.h"
#include "play/PuzzleStatesFile.h"
#include "support/ScreenChecks.h"

namespace journeys {
namespace {

namespace fs = std::filesystem;

// Walks the menus once per Device row, with a picture and a set of checks at each stop. StartHere
// boots the game on the row's screen, the test presses its way from panel to panel, and Look goes
// over whatever is drawn at that moment. The stops form one chain in a single running game: each
// back key must return to the screen whose button is pressed next, so a step added or dropped
// shifts those after it. Saved progress is written before the start, while the random-picture
// settings are changed in the running game.
struct Device {
    const char* name;
    const char* screen;
};

class MenuLook : public MenuJourney, public ::testing::WithParamInterface<Device> {
  protected:
    // The device text is parsed and dereferenced at once, so each row must hold one that
    // ParseDevice accepts. A fatal failure in here ends only this helper, which is why the test
    // wraps the call in ASSERT_NO_FATAL_FAILURE.
    void StartHere(bool offline = false) {
        driver::DriverOptions options;
        options.game.dataDir = data.path().string();
        options.game.device = *app::ParseDevice(GetParam().screen);
        options.offline = offline;
        std::string error;
        game = driver::Driver::Start(options, error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(ReachMenu());
    }

    // Writes the shot and checks what shows.
    void Look(const std::string& what) {
        SCOPED_TRACE(what);
        // Saved ahead of the checks, so a failing screen still has its picture; "home" on the
        // tablet becomes menus-home-tablet.
        testing_support::LookShot(*game, "menus-" + what + "-" + GetParam().name);
        const engine::ScreenInfo& screen = game->world().screen();
        struct Target {
            std::string path;
            engine::ScreenRect rect;
            std::size_t drawn;  // its place in the drawing order
        };
        std::vector<Target> targets, catchers;
        const auto objects = game->screen();
        for (std::size_t index = 0; index < objects.size(); ++index) {
            const driver::ScreenObject& o = objects[index];
            engine::Object* object = o.object.get();
            if (!object) continue;
            const engine::ScreenRect whole = engine::ScreenRectOf(object->transform());
            // A picture of the strip's or the slideshow's may run past the edges; nothing else does.
            const bool picture = o.path.find("/Slideshow/") != std::string::npos ||
                                 o.path.find("/Strip/") != std::string::npos ||
                                 o.path.find("/Shade - ") != std::string::npos;
            if (!picture && whole.w > 0 && whole.h > 0)
                testing_support::ExpectOnScreen(screen, whole, o.path);
            testing_support::ExpectReadable(o);
            // Climbs to the nearest button, so a label or icon counts as part of the button that
            // holds it.
            for (engine::Object* b = object; b; b = b->parent()) {
                if (!b->get<engine::Button>()) continue;
                // Backdrops and cards only swallow taps: they are no targets, and they cover
                // whatever lies under them.
                auto& list = testing_support::IsTouchTarget(*b) ? targets : catchers;
                // A button is listed once by its path, with the place of its first drawn part.
                if (std::none_of(list.begin(), list.end(),
                                 [&](const Target& t) { return t.path == b->path(); }))
                    list.push_back({b->path(), engine::ScreenRectOf(b->transform()), index});
                break;
            }
        }
        // Drops targets whose centre is covered by something drawn later, such as a button under
        // an open popup. A target at 200, 100 sized 120 by 120 has its centre at 260, 160: a
        // catcher over that point removes it if drawn later, while a card drawn before its own
        // buttons leaves them in. Both lists must be complete first, since a cover comes after its
        // target.
        std::erase_if(targets, [&](const Target& t) {
            const glm::vec2 centre{t.rect.x + t.rect.w / 2, t.rect.y + t.rect.h / 2};
            return std::any_of(catchers.begin(), catchers.end(),
                               [&](const Target& c) { return c.drawn > t.drawn && c.rect.contains(centre); });
        });
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const engine::ScreenRect& a = targets[i].rect;
            testing_support::ExpectTouchSized(screen, a, targets[i].path);
            for (std::size_t j = i + 1; j < targets.size(); ++j) {
                const engine::ScreenRect& b = targets[j].rect;
                // Neighbours may share an edge to within half a pixel.
                const bool apart = a.x + a.w <= b.x + 0.5f || b.x + b.w <= a.x + 0.5f ||
                                   a.y + a.h <= b.y + 0.5f || b.y + b.h <= a.y + 0.5f;
                // A gap on one axis is enough. With a's right edge at 220, b may start at 219.5
                // but not at 219, unless they are apart vertically or b lies to the left.
                EXPECT_TRUE(apart) << targets[i].path << " and " << targets[j].path;
            }
        }
    }
    void Settle() { game->wait(0.8); }
};

TEST_P(MenuLook, EveryScreenAndPopup) {
    // A picture in progress in three ways, for the bars and the continue popup's rows.
    {
        play::KTPuzzleStatesModel states;
        auto record = std::make_shared<play::KTProgressModel>("Garden Flowers_1");
        record->SetProgress(play::KTPuzzleType::x42, true, false, 30);
        record->SetProgress(play::KTPuzzleType::x143, false, true, 50);
        record->SetProgress(play::KTPuzzleType::x550, true, true, 100);
        states.puzzles.push_back(record);
        // The folder is made before it is opened, and the file written before StartHere starts the
        // game on that folder.
        fs::create_directories(data.path());
        ASSERT_TRUE(play::WritePuzzleStates(*platform::DataDir::Open(data.path()), states));
    }
    ASSERT_NO_FATAL_FAILURE(StartHere());
    ASSERT_TRUE(WaitFor([&] { return Shown("Button - Like"); }, 8));
    game->wait(1);
    Look("home");
    ASSERT_NO_FATAL_FAILURE(Press("Button - Settings"));
    Settle();
    Look("settings");
    // Three back presses: the first closes the settings, the second brings up the quit prompt, and
    // the third answers it with No, which leaves the home screen free for Play.
    game->back();
    Settle();
    game->back();
    Settle();
    Look("quit-prompt");
    game->back();
    Settle();

    ASSERT_NO_FATAL_FAILURE(PlayFromHome());
    Look("collection");
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    Settle();
    Look("difficulty");
    // 143 is one of the piece counts seeded above.
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - 143"));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - S"));
    ASSERT_NO_FATAL_FAILURE(Press("Toggle - Timer"));
    game->wait(0.2);
    Look("difficulty-continue");
    game->back();
    Settle();
    ASSERT_NO_FATAL_FAILURE(Press("Button - In Progress"));
    ASSERT_TRUE(StripSettled());
    Look("collection-in-progress");
    ASSERT_NO_FATAL_FAILURE(TapCentredPicture());
    game->wait(1.2);
    Look("continue");
    game->back();
    Settle();
    ASSERT_NO_FATAL_FAILURE(Press("Button - Zoom"));
    Settle();
    Look("zoom");
    game->back();
    Settle();
    ASSERT_NO_FATAL_FAILURE(Press("Button - Profile"));
    Settle();
    Look("profile");
    game->back();
    Settle();

    // Set before the daily pack is opened, as the random picture is offered on that pack's screen.
    Hub()->Configuration()._featureRandomPuzzleForAdEnabled = true;
    Hub()->Configuration()._featureRandomPuzzleForAdTesting = "0;1;2;3;4;5;6;7;8;9";
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes("Puzzle of the Day"));
    ASSERT_TRUE(StripSettled());
    game->wait(1);
    Look("daily");
    ASSERT_NO_FATAL_FAILURE(OpenPackAsTheShopDoes("Premium Pack"));
    ASSERT_TRUE(StripSettled());
    // The premium panel can come up after the strip has settled, hence the longer wait.
    game->wait(2);
    Look("premium");
    ASSERT_NO_FATAL_FAILURE(Swipe(-1));
    game->wait(1);
    Look("premium-earlier");
}

// The row's name ends the test's name and the picture's file name, so it must be unique and, for
// GoogleTest, made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Devices, MenuLook,
                         ::testing::Values(Device{"tablet", "tablet"}, Device{"phone", "phone"},
                                           Device{"wide", "2400x1080@400"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace journeys
