// The archives the build ships, opened as the game opens them: every file the game asks for is
// there under its name, the masks are the cut's, and the table surfaces are deep and quiet.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/BuildInfo.h"
#include "board/BoardTemplates.h"
#include "masks/PieceShapes.h"
#include "masks/Seeds.h"

namespace fs = std::filesystem;

namespace {

// Opens the built zip archives and holds their entry names and decoded pictures against the board
// templates, the cut and a few fixed limits. Archive gives out names and raw bytes, Decode turns
// the bytes into RGBA pixels, and the tests compare those. Failure travels the same path: an
// archive that does not open reads as having no entries, an entry that is missing gives no bytes,
// and no bytes decode to null, which the tests assert on before they touch a pixel.
const fs::path kResources = app::DefaultAssetDir() / "resources";

// One archive, read whole into memory.
class Archive {
  public:
    explicit Archive(const std::string& name) {
        const fs::path file = kResources / (name + ".zip");
        int error = 0;
        zip_ = zip_open(file.c_str(), ZIP_RDONLY, &error);
        // ADD_FAILURE marks the test as failed but does not stop it, so zip_ stays null and the
        // other methods have to check for that.
        if (!zip_) ADD_FAILURE() << "cannot open " << file << " (build the assets first)";
    }
    ~Archive() {
        if (zip_) zip_discard(zip_);
    }
    // Folder entries are included and keep their closing slash, which is how the mask test tells
    // them from files.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        if (!zip_) return names;
        for (zip_int64_t i = 0; i < zip_get_num_entries(zip_, 0); ++i) names.insert(zip_get_name(zip_, i, 0));
        return names;
    }
    std::vector<uint8_t> Read(const std::string& name) const {
        std::vector<uint8_t> bytes;
        zip_stat_t st;
        if (!zip_ || zip_stat(zip_, name.c_str(), 0, &st) != 0) return bytes;
        zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
        bytes.resize(st.size);
        // An error returns -1 and a short read a smaller count. Both differ from the stated size,
        // and the half-filled buffer is dropped.
        if (zip_fread(f, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) bytes.clear();
        zip_fclose(f);
        return bytes;
    }

  private:
    zip_t* zip_ = nullptr;
};

// Decodes a picture into RGBA32, top row first; null when it cannot be read.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
std::unique_ptr<SDL_Surface, SurfaceDeleter> Decode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return nullptr;
    // The memory stream reads straight from the vector, which must live until the load returns.
    // The final 1 makes SDL_image close the stream, also on failure.
    SDL_Surface* raw = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!raw) return nullptr;
    // The conversion makes a new surface, so the raw one is freed here and the caller owns only
    // the result. RGBA32 puts the bytes in the order R, G, B, A on every platform, which the tests
    // rely on when they index a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    return std::unique_ptr<SDL_Surface, SurfaceDeleter>(rgba);
}

// The surface test matches its figures to these names by index, so it must push one entry for each
// name, in this order.
const std::vector<std::string> kSurfaces = {"0", "1", "2", "3",  "4",  "5", "6",
                                            "7", "8", "9", "10", "11", "d"};

}  // namespace

TEST(BuiltAssets, OtherAssetsHoldsEveryPictureTheMenusAndThePlaySceneRead) {
    std::set<std::string> expected = {"rateus_bg.png", "comingsoon.jpg", "comingsoon_small.jpg",
                                      "otherAssets/free_image_bg.png", "otherAssets/gift_bg.png"};
    for (const std::string& n : kSurfaces) {
        expected.insert("Backgrounds/" + n + ".jpg");
        expected.insert("otherAssets/Borders/" + n + ".jpg");
        expected.insert("otherAssets/Background_thumbs/" + n + ".png");
    }
    for (const char* theme :
         {"nature", "event", "art", "world", "animal", "architecture", "food", "treasure"})
        expected.insert(std::string("RecommendedBG/") + theme + ".png");
    const std::set<std::string> names = Archive("otherAssets").Names();
    for (const std::string& e : expected) EXPECT_TRUE(names.count(e)) << e;
}

TEST(BuiltAssets, MaskArchivesHoldOneMaskPerPieceAsTheCutDrawsIt) {
    for (board::Quality quality : {board::Quality::HD, board::Quality::SD}) {
        const Archive archive(quality == board::Quality::HD ? "assets-HD" : "assets-NHD");
        const std::set<std::string> names = archive.Names();
        size_t masks = 0;
        for (const board::BoardTemplate& t : board::kBoardTemplates) {
            if (t.quality != quality) continue;
            const std::string folder =
                std::string(board::QualityFolder(quality)) + "/" + std::to_string(t.pieceCount) + "/";
            for (int id = 0; id < t.pieceCount; ++id)
                EXPECT_TRUE(names.count(folder + std::to_string(id) + ".png")) << folder << id;
            // Ids start at 0, so a board of 42 pieces has 0.png to 41.png, and a 42.png would be
            // one too many.
            EXPECT_FALSE(names.count(folder + std::to_string(t.pieceCount) + ".png")) << folder;
            masks += t.pieceCount;
            // An inner piece, decoded: the board's mask size, and the cut's outline in its alpha.
            const int c = t.columns / 2, r = t.rows / 2, id = r * t.columns + c;
            // Ids run along the rows. With 7 columns and 6 rows, c and r are both 3, and the id is
            // 3 * 7 + 3 = 24.
            const auto image = Decode(archive.Read(folder + std::to_string(id) + ".png"));
            ASSERT_TRUE(image) << folder << id;
            // The loops below run to tileWidth both ways, so a smaller picture must stop the test
            // before they read past its pixels.
            ASSERT_EQ(image->w, t.tileWidth);
            ASSERT_EQ(image->h, t.tileWidth);
            const std::vector<uint8_t> coverage = masks::PieceShapes(t, masks::kCutSeed).Coverage(c, r);
            int differ = 0;
            for (int y = 0; y < t.tileWidth; ++y)
                for (int x = 0; x < t.tileWidth; ++x) {
                    // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes.
                    const auto* px = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                    // PNG keeps alpha exactly, so a single differing pixel is already a failure
                    // and no tolerance is needed.
                    differ += px[3] != coverage[static_cast<size_t>(y) * t.tileWidth + x];
                }
            EXPECT_EQ(differ, 0) << folder << id;
        }
        // The catalogue stages the shop pictures and built-in packs beside the masks; under the
        // quality folder there is nothing but masks.
        const std::string qualityFolder = std::string(board::QualityFolder(quality)) + "/";
        size_t files = 0;
        for (const std::string& n : names) files += n.back() != '/' && n.starts_with(qualityFolder);
        EXPECT_EQ(files, masks) << "nothing else in the quality folder";
    }
}

TEST(BuiltAssets, TableSurfacesAreDeepQuietAndEachItsOwn) {
    const Archive archive("otherAssets");
    struct Stats {
        double r, g, b, spread;
    };
    std::vector<Stats> stats;
    for (const std::string& n : kSurfaces) {
        const auto image = Decode(archive.Read("Backgrounds/" + n + ".jpg"));
        // Stopping here also keeps stats in step with kSurfaces, which a skipped picture would
        // shift.
        ASSERT_TRUE(image) << n;
        EXPECT_EQ(image->w, 2048);
        EXPECT_EQ(image->h, 1536);
        double sum[3] = {0, 0, 0}, luma = 0, luma2 = 0;
        // At 2048 by 1536 the steps of eight give 256 * 192 = 49152 samples.
        int count = 0;
        // Every eighth pixel each way is plenty for a mean and a spread.
        for (int y = 0; y < image->h; y += 8)
            for (int x = 0; x < image->w; x += 8) {
                const auto* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
                // These are the Rec. 709 luma weights. They add up to 1, so the result stays
                // between 0 and 255 like the channels.
                const double l = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
                for (int ch = 0; ch < 3; ++ch) sum[ch] += p[ch];
                luma += l, luma2 += l * l, ++count;
            }
        const double mean = luma / count;
        // The spread is the standard deviation: the mean of the squares less the square of the
        // mean, then the root. Samples 10 and 20 give 250 - 225 = 25 and a spread of 5. On a flat
        // picture rounding can push the difference just below zero, hence the clamp.
        const double spread = std::sqrt(std::max(0.0, luma2 / count - mean * mean));
        EXPECT_LT(mean, 90) << n << " is too light for pieces to stand out";
        EXPECT_GT(mean, 15) << n << " is black";
        EXPECT_LT(spread, 16) << n << " is too busy";
        stats.push_back({sum[0] / count, sum[1] / count, sum[2] / count, spread});
    }
    for (size_t i = 0; i < stats.size(); ++i)
        for (size_t j = i + 1; j < stats.size(); ++j) {
            // Means of (40, 30, 20) and (44, 33, 20) lie 5 apart, which is too close, so such a
            // pair passes only if the spreads differ by more than 2.
            const double d =
                std::hypot(stats[i].r - stats[j].r, stats[i].g - stats[j].g, stats[i].b - stats[j].b);
            const double texture = std::abs(stats[i].spread - stats[j].spread);
            EXPECT_TRUE(d > 6 || texture > 2) << kSurfaces[i] << " and " << kSurfaces[j] << " look alike";
        }
}
