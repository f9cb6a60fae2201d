// Once the video side is up the system's screen timeout holds (SDL would otherwise keep the display
// awake for the whole run), and the game can hold it off and give it back.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/desktop/ScreenAwake.h"
#include "engine/desktop/VideoSystem.h"

namespace {

TEST(ScreenAwake, TheSystemsTimeoutHoldsUnlessTheGameKeepsTheScreenAwake) {
    const platform::Status video = engine::StartVideo(true);
    ASSERT_TRUE(video) << video.message();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the display may sleep as the system says";
    engine::KeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::KeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    engine::KeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
