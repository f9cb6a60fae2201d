// The puzzle's small helpers on a hub: the background chooser and the stored choice, the pinch
// hint's life, and the loading tips.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameDirector.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "play/KTBackgrounds.h"
#include "play/PinchZoomTutorial.h"
#include "play/TipsController.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

class PlayHelpersTest : public testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so this hub and its first step come
    // before each test body.
    void SetUp() override {
        game.AddHub();
        game.Step();
    }
    GameFixture game{false};
};

// Pictures as the asset archive unpacks them: a board background, a side panel and a thumbnail
// for each name, each of its own size so that a test can tell which one an image shows.
void PutPictures(const platform::DataDir& dir, const std::string& name, int size) {
    // An ASSERT returns from the function it stands in, so this helper has to be void, and a
    // failure here ends the helper but not the test that called it.
    ASSERT_TRUE(dir.MakeFolders("Backgrounds"));
    ASSERT_TRUE(dir.MakeFolders("otherAssets/Borders"));
    ASSERT_TRUE(dir.MakeFolders("otherAssets/Background_thumbs"));
    auto picture = engine::Texture::Create(size, size);
    ASSERT_TRUE(picture);
    // The pictures are read by their content, whatever their names say.
    for (const std::string& file :
         {backgrounds::BoardPicture(name), backgrounds::SidePanelPicture(name), backgrounds::Thumbnail(name)})
        ASSERT_TRUE(picture->savePng((dir.Root() / file).string()).ok()) << file;
}

// Gives 0 for an image without a texture, which keeps that case apart from the widths the tests
// look for: 2, 20 and 70.
int WidthOf(const engine::Image& image) {
    return image.texture() ? image.texture()->width() : 0;
}

TEST_F(PlayHelpersTest, TheStripOffersThirteenBackgroundsAndATapShowsAndStoresOne) {
    PutPictures(game.dir(), "d", 20);
    PutPictures(game.dir(), "7", 70);
    // A small cell for the list: an image on the root and a script that points to it. It is
    // registered before InitializeListView, and the test later reads both components from the
    // finished cells.
    game.world().registerTemplate(KTBackgroundScrollViewController::kCellTemplate, [](engine::Object& root) {
        root.transform().makeRect();
        auto& image = root.add<engine::Image>();
        root.add<KTBackgroundCellScript>()._image = &image;
    });
    engine::Object& board = game.world().createObject("Board Background");
    board.setTag(backgrounds::kBackgroundTag);
    // The object stays inactive until the script's image pointer is set, so activation finds it in
    // place. No step follows setActive(true), yet the width is checked at once: the picture has to
    // be chosen during activation. The side panel and the later background use the same order.
    board.setActive(false);
    auto& boardImage = board.add<engine::Image>();
    board.add<KTSetGameBackground>().texture = &boardImage;
    board.setActive(true);
    engine::Object& side = game.world().createObject("Side Panel");
    side.setTag(backgrounds::kSidePanelTag);
    side.setActive(false);
    auto& sideImage = side.add<engine::Image>();
    side.add<KTSetSidePanel>().texture = &sideImage;
    side.setActive(true);
    // 20 is the width of the pictures saved under "d", so that name is the default.
    EXPECT_EQ(WidthOf(boardImage), 20) << "with nothing stored the default shows";
    EXPECT_EQ(WidthOf(sideImage), 20);

    engine::Object& strip = game.world().createObject("Strip");
    strip.transform().makeRect();
    strip.transform().setSize({400, 176});
    auto& list = game.world().createObject("Chooser").add<KTBackgroundScrollViewController>();
    list.panel = strip.handle();
    list.InitializeListView();
    // The second call must leave the list as it is: 13 cells, not 26.
    list.InitializeListView();
    ASSERT_EQ(list._array.size(), 13u);
    // The strip grows from 400 to 2650, which is 13 cells of 200 and 50 more.
    EXPECT_FLOAT_EQ(strip.transform().size().x, 2650);
    // The cells are spaced 200 apart around the middle of the strip: cell 0 at -1200, cell 6 at 0
    // and cell 12 at 1200.
    for (std::size_t i = 0; i < list._array.size(); ++i)
        EXPECT_FLOAT_EQ(list._array[i]->transform().anchoredPosition().x, static_cast<float>(i) * 200 - 1200);
    EXPECT_EQ(list._array[7]->name(), "7");
    EXPECT_EQ(list._array[12]->name(), "d");
    EXPECT_EQ(WidthOf(*list._array[7]->get<engine::Image>()), 70) << "the thumbnail is loaded";
    // Pictures were saved for "d" and "7" alone, so cell 3 has none. A width of 2 instead of 0
    // shows that it still gets a texture.
    EXPECT_EQ(WidthOf(*list._array[3]->get<engine::Image>()), 2) << "a missing picture shows blank";

    // The cell is handed neither the board nor the side panel. Both carry their tags from above,
    // and both go from 20 to 70 within this call, with no step between.
    list._array[7]->get<KTBackgroundCellScript>()->Click();
    EXPECT_EQ(WidthOf(boardImage), 70);
    EXPECT_EQ(WidthOf(sideImage), 70);
    EXPECT_EQ(game.prefs().GetString("background"), "7");

    // The next puzzle starts with it.
    engine::Object& next = game.world().createObject("Next Background");
    // This object did not exist when the cell was tapped, so its 70 can come from the stored
    // choice but not from the tap itself.
    next.setActive(false);
    auto& nextImage = next.add<engine::Image>();
    next.add<KTSetGameBackground>().texture = &nextImage;
    next.setActive(true);
    EXPECT_EQ(WidthOf(nextImage), 70);
}

TEST_F(PlayHelpersTest, ThePinchHintEndsAtTheFirstPinchOrAfterFifteenSecondsAndOnlyOnce) {
    auto makeHint = [&] {
        engine::Object& o = game.world().createObject("Pinch Tutorial");
        // Kept inactive while the nine part handles are filled, so the hint cannot start with some
        // of them unset. The parts begin hidden too, which makes the later check on Hand1
        // meaningful: the hint must have shown it.
        o.setActive(false);
        auto& hint = o.add<PinchZoomTutorial>();
        for (auto* part : {&hint.Hand1, &hint.Hand2, &hint.Hand1Shadow, &hint.Hand2Shadow, &hint.ZoomCircle,
                           &hint.OuterCircle, &hint.Text, &hint.TouchInput1, &hint.TouchInput2}) {
            engine::Object& child = o.createChild("Part");
            child.setActive(false);
            *part = child.handle();
        }
        return &hint;
    };
    PinchZoomTutorial* first = makeHint();
    first->StartTutorial();
    EXPECT_TRUE(first->object().activeSelf());
    game.Seconds(5);
    EXPECT_TRUE(first->Running()) << "the choreography goes round and round";
    EXPECT_TRUE(first->Hand1->activeSelf());
    // 5 and 10.2 make 15.2 seconds, just past the limit of 15.
    game.Seconds(10.2);
    EXPECT_FALSE(first->object().activeSelf()) << "15 s";
    EXPECT_EQ(game.prefs().GetInt(PinchZoomTutorial::kShownPreference), 1);

    PinchZoomTutorial* second = makeHint();
    second->StartTutorial();
    EXPECT_FALSE(second->Running()) << "shown once: never again";

    // Clearing the preference lets a third hint run, since the first one has set it to 1.
    game.prefs().SetInt(PinchZoomTutorial::kShownPreference, 0);
    PinchZoomTutorial* third = makeHint();
    third->StartTutorial();
    // One second is far from the time limit, so the end checked below comes from DeactiveTutorial,
    // which must store the preference just as running out does.
    game.Seconds(1);
    third->DeactiveTutorial();  // the first pinch of the board
    EXPECT_FALSE(third->object().activeSelf());
    EXPECT_EQ(game.prefs().GetInt(PinchZoomTutorial::kShownPreference), 1);
}

TEST_F(PlayHelpersTest, EveryTipIsShownInTime) {
    engine::Object& o = game.world().createObject("Loading Tip");
    // Starts inactive because ShowTip is expected to switch the object on, as checked after the
    // loop.
    o.setActive(false);
    auto& tips = o.add<TipsController>();
    auto& text = o.createChild("Tip").add<engine::Text>();
    tips.TipText = &text;
    std::set<int> seen;
    // If the seven tips are equally likely, 200 draws miss one of them with a chance of about 3 in
    // 10 million million, so a failure here points at the choice and not at bad luck.
    for (int i = 0; i < 200; ++i) {
        const int tip = tips.ShowTip();
        ASSERT_GE(tip, 0);
        ASSERT_LT(tip, TipsController::totalTips);
        EXPECT_FALSE(text.text().empty());
        EXPECT_EQ(text.text(), TipsController::tips[static_cast<std::size_t>(tip)]);
        seen.insert(tip);
    }
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(seen.size(), 7u);
}

}  // namespace
