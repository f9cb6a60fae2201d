// The cut on real boards with the built masks: what the board and the tray hold at its end, the
// pieces' pictures, its pace at any frame rate, pictures of other sizes, and what a missing or
// damaged mask or picture leads to.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "BoardSceneFixture.h"
#include "app/BuildInfo.h"
#include "board/CutLayout.h"
#include "board/hud/KTGameLoadingProgress.h"
#include "core/KTConstants.h"
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/draw/Image.h"
#include "engine/draw/Text.h"
#include "platform/TempFolder.h"

namespace boardtest {
namespace {

// The pixel of a piece's picture at (x, y) of its T x T square, counted from the bottom left.
engine::Color PiecePixel(const Tile& tile, int x, int y) {
    const auto* image = tile.object().get<engine::Image>();
    const engine::Texture& t = *image->texture();
    return t.pixel(x, t.height() - 1 - y);
}

TEST(BoardCutTest, ANewBoardEndsWithEveryPieceInTheTrayAndTheTrayShuffled) {
    BoardScene scene({.pieces = 42, .rotation = true});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    Board& board = *scene.board;
    const board::BoardState& state = scene.State();
    ASSERT_TRUE(state.Validate());
    EXPECT_EQ(scene.host->mappings, 1);

    const board::TileStack& tray = state.Stack(board.TrayStackIndex());
    ASSERT_EQ(tray.Count(), 42);
    for (int i = 0; i < 42; ++i) EXPECT_EQ(tray[i], i) << "the tray stack holds the pieces in id order";

    FBListViewController& list = *scene.layout().tray;
    ASSERT_EQ(list.Cells().size(), 42u);
    std::vector<int> order;
    for (const auto& cell : list.Cells()) {
        ASSERT_TRUE(cell && cell->object().activeSelf());
        const Tile* tile = cell->refTile->get<Tile>();
        order.push_back(tile->id);
        // The cell shows the piece turned as the piece is.
        EXPECT_FLOAT_EQ(cell->transform().localEulerAngles().z,
                        tile->object().transform().localEulerAngles().z);
    }
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 42; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_NE(order, sorted) << "the tray is shuffled";

    std::set<int> turns;
    for (const auto& tile : board.tiles) {
        EXPECT_FALSE(tile->object().activeSelf()) << "pieces wait hidden in the tray";
        EXPECT_EQ(tile->groupId, tile->id);
        turns.insert(tile->rotation);
    }
    EXPECT_GT(turns.size(), 1u) << "with rotation on each piece has its own turn";
    EXPECT_EQ(board.sortGroupDictionary.size(), 43u);
    EXPECT_EQ(scene.world().findWithTag(Board::kProgressBarTag), nullptr) << "the bar went with the cut";
}

TEST(BoardCutTest, WithTheShuffleSwitchOffAndRotationOffTheTrayKeepsPictureOrderUnturned) {
    BoardScene scene({.pieces = 42, .rotation = false, .shuffle = false});
    ASSERT_TRUE(scene.ready());
    ASSERT_TRUE(scene.Cut());
    const auto& cells = scene.layout().tray->Cells();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->refTile->get<Tile>()->id, static_cast<int>(i));
        EXPECT_EQ(cells[i]->refTile->get<Tile>()->rotation, 0);
    }
}

// Every piece's picture is its mask over its window of the picture, the mask's grey leaving the
// picture's colour as it is; the edges keep their windows inside the picture.
TEST(BoardCutTest, APieceShowsItsOwnPartOfThePictureThroughItsMask) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    const Board& b = *scene.board;
    engine::TexturePtr picture = Gradient(b.pictureWidth, b.pictureHeight);
    ASSERT_TRUE(scene.Cut(picture));
    const auto t = *board::FindBoardTemplate(42, board::Quality::HD);
    for (int id : {0, 10, 41}) {
        const Tile& tile = scene.TileAt(id);
        const glm::ivec2 cell = b.Grid().TrueCell(id);
        // The middle of the piece: the mask is opaque there, and it shows the cell's centre.
        const int mid = t.tileWidth / 2;
        const engine::Color got = PiecePixel(tile, mid, mid);
        EXPECT_EQ(got.a, 255) << "piece " << id;
        const board::CutWindow w = board::CutWindowFor(t, cell.x, cell.y);
        const int px = w.x0 + mid + (w.q0 - w.m0) % t.tileWidth;
        const int py = w.y0 + mid + (w.q0 - w.m0) / t.tileWidth;
        const engine::Color expected = picture->pixel(px, b.pictureHeight - 1 - py);
        EXPECT_NEAR(got.r, expected.r, 40) << "piece " << id;
        EXPECT_NEAR(got.g, expected.g, 40) << "piece " << id;
        // The corner of the square lies outside the piece's outline.
        EXPECT_EQ(PiecePixel(tile, 0, 0).a, 0) << "piece " << id;
    }
}

// One piece per 0.01 s step whatever the frame rate: the first piece in the frame the cut starts,
// then a frame of 1/20 s cuts five, ten frames of 1/120 s cut about one each... and a very long
// frame no more than the cap, so that a slow frame never makes the next one slower still.
TEST(BoardCutTest, TheCutKeepsItsPaceAtAnyFrameRate) {
    struct Case {
        float frame;
        int frames;
        int cut;
    };
    for (const Case c : {Case{1.0f / 20, 4, 1 + 4 * 5}, Case{1.0f / 120, 12, 1 + 10},
                         Case{1.0f / 3, 2, 1 + 2 * Board::kMaxCutStepsPerFrame}}) {
        BoardScene scene({.pieces = 42});
        ASSERT_TRUE(scene.ready());
        scene.board->MapTiles(Gradient(scene.board->pictureWidth, scene.board->pictureHeight));
        scene.Step(c.frame);  // the cut starts a frame after it is asked for
        for (int i = 0; i < c.frames; ++i) scene.Step(c.frame);
        const int cut = static_cast<int>(scene.layout().tray->Cells().size());
        EXPECT_NEAR(cut, c.cut, 1) << "frames of " << c.frame << " s";
    }
}

TEST(BoardCutTest, TheProgressBarNamesTheStageOfTheCut) {
    EXPECT_STREQ(KTGameLoadingProgress::StageFor(2), "Loading Image");
    EXPECT_STREQ(KTGameLoadingProgress::StageFor(33), "Cutting Pieces");
    EXPECT_STREQ(KTGameLoadingProgress::StageFor(66), "Generating Puzzle");
    EXPECT_EQ(KTGameLoadingProgress::StageFor(101), nullptr);

    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    KTGameLoadingProgress& bar = *scene.layout().progress;
    bar.UpdateProgress(14, 42, "Cutting Pieces");
    EXPECT_EQ(bar._loadingProgress->text(), "33%");
    EXPECT_EQ(bar._loadingText->text(), "Cutting Pieces");
    bar.UpdateProgress(1, 42, "Cutting Pieces");
    EXPECT_EQ(bar._loadingProgress->text(), "2%");
    EXPECT_EQ(bar._loadingText->text(), "Loading Image");
}

// A picture of another size is scaled to cover the board, keeping its proportions: a picture twice
// as wide shows its middle half, from a quarter of its width on.
TEST(BoardCutTest, APictureOfAnotherSizeIsScaledToCoverTheBoard) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    const Board& b = *scene.board;
    ASSERT_TRUE(scene.Cut(Gradient(b.pictureWidth * 2, b.pictureHeight)));
    const auto t = *board::FindBoardTemplate(42, board::Quality::HD);
    const int mid = t.tileWidth / 2;
    // Piece 0's centre lies hD / 2 from the board's left edge: a quarter of the wide picture's
    // width plus that, in its red.
    const float boardX = static_cast<float>(b.pieceHorizontalDistance) / 2;
    const float wideX = b.pictureWidth / 2.0f + boardX;
    const float expected = wideX * 255 / (b.pictureWidth * 2 - 1);
    EXPECT_NEAR(PiecePixel(scene.TileAt(0), mid, mid).r, expected, 12);
}

class FailedCutTest : public testing::Test {
  protected:
    // The puzzle opens on a board whose cut fails: the "Something went wrong" popup shows, the
    // puzzle is never handed the board, and the popup's OK leaves for the menu.
    void ExpectPopupThenMenu(BoardScene& scene) {
        engine::World& world = scene.world();
        EXPECT_TRUE(scene.board->MappingFailed());
        EXPECT_FALSE(scene.board->IsMapped());
        EXPECT_EQ(scene.host->mappings, 0) << "nothing is handed over, so nothing is saved";
        KTPopupController* popups = KTPopupController::Instance(world);
        ASSERT_NE(popups, nullptr);
        KTPopupViewController* popup = popups->Current();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_popupMessage->text(), std::string(KTConstants::DAILY_FREE_DOWNLOAD_FAILED));
        popup->OKButtonTap();
        scene.Wait(1);
        EXPECT_NE(world.findScene(kMenuScene), nullptr);
        EXPECT_EQ(world.findScene(kScene), nullptr);
    }
};

TEST_F(FailedCutTest, AMissingOrDamagedMaskShowsThePopupAndGoesBackToTheMenu) {
    platform::testing::TempFolder folder;
    // Masks of the first pieces only, then one that does not decode.
    const auto built = app::DefaultAssetDir() / "art" / "assets-HD" / "HD" / "42";
    std::filesystem::create_directories(folder.path() / "HD" / "42");
    for (int i = 0; i < 5; ++i)
        std::filesystem::copy_file(built / (std::to_string(i) + ".png"),
                                   folder.path() / "HD" / "42" / (std::to_string(i) + ".png"));
    {
        std::ofstream damaged(folder.path() / "HD" / "42" / "5.png");
        damaged << "not a picture";
    }
    for (bool damaged : {true, false}) {
        if (!damaged) std::filesystem::remove(folder.path() / "HD" / "42" / "5.png");
        BoardScene scene({.pieces = 42});
        ASSERT_TRUE(scene.ready());
        auto masks = platform::DataDir::Open(folder.path());
        ASSERT_TRUE(masks);
        scene.board->dataDir = &*masks;
        scenes::RegisterPopupTemplate(scene.world());
        scene.world().createObject("Popups").add<KTPopupController>();
        EXPECT_FALSE(scene.Cut());
        EXPECT_EQ(scene.layout().tray->Cells().size(), 5u) << "the cut stops at the missing mask";
        ExpectPopupThenMenu(scene);
    }
}

TEST_F(FailedCutTest, AMissingPictureShowsThePopupAndGoesBackToTheMenu) {
    BoardScene scene({.pieces = 42});
    ASSERT_TRUE(scene.ready());
    scenes::RegisterPopupTemplate(scene.world());
    scene.world().createObject("Popups").add<KTPopupController>();
    // The loaders give a 2 x 2 placeholder for a picture that is missing or does not decode.
    EXPECT_FALSE(scene.Cut(engine::Texture::Create(2, 2)));
    EXPECT_TRUE(scene.layout().tray->Cells().empty());
    ExpectPopupThenMenu(scene);
}

}  // namespace
}  // namespace boardtest
