// Pictures that come in together, as a row's cached tile pictures do after the same wait, are
// decoded a few a frame, and every one of them is, in the frames right after.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "shop/PictureTurns.h"
#include "support/GameFixture.h"

namespace {

// Waits for its turn as a tile does, then notes the frame it decoded in.
class Picture : public engine::Component {
  public:
    std::map<std::uint64_t, int>* decodedIn = nullptr;

  protected:
    void start() override { startRoutine(&Picture::Decode); }

  private:
    engine::Routine Decode() {
        while (!shop::TakePictureTurn(world())) co_await nextFrame();
        ++(*decodedIn)[world().time().frameCount];
    }
};

TEST(ShopPictureTurns, ARowOfPicturesIsDecodedAFewAFrameUntilNoneIsLeft) {
    testing_support::GameFixture game(false);
    engine::Scene& scene = game.world().createScene("Shop");
    std::map<std::uint64_t, int> decodedIn;
    constexpr int kRow = 10;
    for (int i = 0; i < kRow; ++i) scene.createObject("Tile").add<Picture>().decodedIn = &decodedIn;
    game.Step(6);

    int decoded = 0;
    for (const auto& [frame, count] : decodedIn) {
        EXPECT_LE(count, PictureTurns::kPerFrame) << "frame " << frame;
        decoded += count;
    }
    EXPECT_EQ(decoded, kRow);
    ASSERT_FALSE(decodedIn.empty());
    EXPECT_EQ(decodedIn.rbegin()->first - decodedIn.begin()->first + 1,
              static_cast<std::uint64_t>((kRow + PictureTurns::kPerFrame - 1) / PictureTurns::kPerFrame))
        << "one frame after another, none left waiting";
}

}  // namespace
