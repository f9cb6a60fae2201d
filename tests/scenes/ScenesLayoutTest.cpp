// The game's screens as the player sees them, on the tablet, the phone and the widest screen:
// everything on screen and apart, every touch target big enough, every text at its size, and
// buttons named for what they say.
#include <gtest/gtest.h>

#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/core/World.h"
#include "engine/draw/Canvas.h"
#include "engine/draw/SceneWalk.h"
#include "engine/draw/Text.h"
#include "engine/ui/widgets/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/Theme.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

struct Screen {
    const char* name;
    engine::ScreenInfo info;
};

// The names also end the generated test names, where GoogleTest accepts letters, digits and
// underscores, so they must contain no blanks or dashes.
const Screen kScreens[] = {
    {"tablet", {2048, 1536, 264}}, {"phone", {1920, 1080, 420}}, {"wide", {2376, 1080, 400}}};

// Every shown button and text of a scene tree, with its rectangle on the device screen.
struct Seen {
    // The text pointer refers to a component in the world, so a Seen is usable just as long as its
    // scene stays loaded.
    std::string path;
    engine::Rect rect;  // device pixels, y down
    bool button = false;
    const engine::Text* text = nullptr;
};

// Takes two opposite corners and sorts them with min and abs, so the size is positive whichever
// way the axes run. The object must be under a canvas, as the canvas is used without a check;
// Collect makes sure of that before it calls.
engine::Rect OnScreen(const engine::Object& o) {
    auto corners = o.transform().worldCorners();
    const engine::Canvas* canvas = engine::Canvas::of(o);
    engine::ScreenView view = canvas->view();
    glm::vec3 a = view.toScreen(corners[0]), b = view.toScreen(corners[2]);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Collect(const engine::Object& o, std::vector<Seen>& out) {
    // An inactive object ends its whole branch, since nothing below it is shown either.
    if (!o.activeInHierarchy()) return;
    // An object without a canvas is not recorded, but its children are still visited because a
    // canvas may begin further down.
    if (engine::Canvas::of(o)) {
        Seen s{o.path(), OnScreen(o)};
        s.button = o.get<engine::Button>() != nullptr;
        s.text = o.get<engine::Text>();
        // A button counts even without a text of its own, while an empty text is left out because
        // it shows nothing.
        if (s.button || (s.text && !s.text->text().empty())) out.push_back(s);
    }
    for (const engine::Object& child : o.children()) Collect(child, out);
}

void CheckScreen(engine::World& world, const Screen& screen, const std::string& what) {
    std::vector<Seen> seen;
    // Goes through all loaded scenes, not just the active one, so objects from different scenes
    // are also compared with each other.
    for (std::size_t i = 0; i < world.sceneCount(); ++i)
        for (const engine::Object& root : world.scene(i).roots()) Collect(root, seen);
    float unit = screen.info.height / theme::kCanvasHeight;  // device pixels per canvas unit
    // With nothing collected, the loops below would pass without checking anything.
    ASSERT_FALSE(seen.empty()) << what;
    for (const Seen& s : seen) {
        SCOPED_TRACE(what + " " + screen.name + " " + s.path);
        // Half a pixel is allowed on each side for rounding.
        EXPECT_GE(s.rect.x, -0.5f);
        EXPECT_GE(s.rect.y, -0.5f);
        EXPECT_LE(s.rect.x + s.rect.width, screen.info.width + 0.5f);
        EXPECT_LE(s.rect.y + s.rect.height, screen.info.height + 0.5f);
        if (s.button) {
            // The shorter side decides: a button 300 wide and 90 high fails. The 110 are canvas
            // units, turned into pixels by unit.
            EXPECT_GE(std::min(s.rect.width, s.rect.height), 110 * unit - 0.5f);
            // The whole path is searched, so the prefix may also come from a parent of the button.
            EXPECT_TRUE(s.path.find("/Button - ") != std::string::npos);
        }
        if (s.text) {
            engine::TextBlock block = s.text->layout();
            // The size is taken from the finished layout, so a text that was shrunk to fit its box
            // is caught. It is compared without unit, unlike the button sizes, which are in
            // pixels.
            EXPECT_GE(block.fontSize, 34 - 0.01f) << s.text->text();
        }
    }
    // Nothing that takes a touch lies over another one.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j) {
            // Each pair is looked at once because j starts after i. Texts are skipped, as a label
            // normally lies on its own button.
            if (!seen[i].button || !seen[j].button) continue;
            const engine::Rect &a = seen[i].rect, &b = seen[j].rect;
            // Two rectangles are apart if one ends before or exactly where the other begins on
            // either axis, so buttons that share an edge pass.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << seen[i].path << " and " << seen[j].path << " on " << screen.name;
        }
}

class ScenesOnScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(ScenesOnScreens, TheLoadingScreenFitsAndShowsItsVersion) {
    GameFixture game(false);
    // The screen is set before the scene loads, so the scene is built for the shape under test.
    game.world().setScreen(GetParam().info);
    scenes::RegisterGameScenes(game.world(), game.context);
    game.world().loadScene(scenes::kLoadingScene);
    game.Step(2);
    CheckScreen(game.world(), GetParam(), "loading");
    engine::Object* version = game.world().find("/Canvas - Loading/Version");
    // An ASSERT, because the next line uses the pointer.
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->get<engine::Text>()->text(), "v4.5.0");
}

TEST_P(ScenesOnScreens, EveryPopupFitsWithOneTwoButtonsOrAClose) {
    GameFixture game(false);
    game.world().setScreen(GetParam().info);
    scenes::RegisterGameScenes(game.world(), game.context);
    game.world().loadScene(KTConstants::MENU_SCENE);
    game.AddHub();
    game.Step();
    // A popup needs someone to answer to. These answers do nothing, since the test is about layout
    // and not about what a tap leads to.
    struct Answers : engine::Component, KTNetworkPlugin::IKTPopupViewDelegate {
        void OKButtonPressed() override {}
        void CloseButtonPressed() override {}
        void CancelButtonPressed() override {}
    };
    auto& answers = game.world().activeScene()->createObject("Screen").add<Answers>();
    KTPopupController* queue = KTPopupController::Instance(game.world());
    // The longest message is the hardest to fit, so it goes into the two-button popup.
    const std::string_view longest = KTConstants::ARCHIVE_MESSAGE_YES;
    queue->ShowSingleButtonPopup(answers, KTConstants::UPDATE_GAME, KTConstants::HURRAY_TITLE,
                                 KTConstants::UPDATE_TEXT, true, true, false);
    game.Seconds(0.5);
    CheckScreen(game.world(), GetParam(), "one-button popup");
    // The first popup is tapped, given 0.6 seconds and reported complete before the next one is
    // requested, so that Current() below means the two-button popup.
    queue->Current()->OKButtonTap();
    game.Seconds(0.6);
    queue->PopupComplete();
    queue->ShowTwoButtonPopup(answers, longest, KTConstants::ARCHIVE_TITLE, KTConstants::YES_TEXT,
                              KTConstants::NO_TEXT, true);
    game.Seconds(0.5);
    CheckScreen(game.world(), GetParam(), "two-button popup");
    const engine::Text* message = queue->Current()->_popupMessage.get();
    // CheckScreen looks at the box and the font size, and a text cut short could pass both, so
    // this is asked separately.
    EXPECT_FALSE(message->layout().truncated) << "the longest message is read whole";
}

TEST_P(ScenesOnScreens, TheMenuShellHasItsScreensWhereTheProbeLooks) {
    GameFixture game(false);
    game.world().setScreen(GetParam().info);
    scenes::RegisterGameScenes(game.world(), game.context);
    game.world().loadScene(KTConstants::MENU_SCENE);
    game.Step();
    CheckScreen(game.world(), GetParam(), "menu");
    EXPECT_NE(game.world().find("/Canvas - Collection/Home Screen"), nullptr);
    EXPECT_NE(game.world().findWithTag("Canvas - Popup"), nullptr);
    EXPECT_NE(game.world().findWithTag("Canvas - Collection"), nullptr);
    // Unlike the look-ups above, this one has to come back empty while the menu is showing.
    EXPECT_EQ(game.world().find("/Canvas - Shop/Panel - MainShop"), nullptr) << "waiting below, hidden";
}

// Runs the three tests on each of the three screens, nine runs in all, with the screen's name at
// the end of each test name.
INSTANTIATE_TEST_SUITE_P(Screens, ScenesOnScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
