// The sound player: an object per effect that goes when its clip has played, nothing while the
// switches are off, and the music objects by name.
#include <gtest/gtest.h>

#include "core/GameDirector.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "services/SoundFxManager.h"
#include "support/GameFixture.h"

namespace {

using testing_support::GameFixture;

// Counts root objects by name over all loaded scenes. Objects already marked for destruction are
// skipped, because they stay among the roots until the world removes them; the tests can therefore
// count right after a call without running a frame.
int Named(engine::World& world, const char* name) {
    int n = 0;
    for (std::size_t s = 0; s < world.sceneCount(); ++s)
        for (engine::Object& root : world.scene(s).roots()) n += root.name() == name && !root.destroying();
    return n;
}

class SoundPlayer : public ::testing::Test {
  protected:
    void SetUp() override {
        hub = &game.AddHub();
        game.Step();
        // The sound manager is asked for after the hub's first frame, and a null here stops each
        // test before it is used.
        sounds = hub->soundManager();
        ASSERT_NE(sounds, nullptr);
    }
    GameFixture game{false};
    GameDirector* hub = nullptr;
    SoundFxManager* sounds = nullptr;
};

TEST_F(SoundPlayer, EffectsPlayOnObjectsOfTheirOwnThatGoOnceTheClipIsOver) {
    // Two effects without a frame between them must give two objects, so the second does not take
    // over the first one's.
    sounds->PlayGeneralSound();
    sounds->PlayDragPieceIn();
    EXPECT_EQ(Named(game.world(), "SoundObject"), 2);
    game.Step(2);
    // These entries have no clip: nothing to wait for.
    EXPECT_EQ(Named(game.world(), "SoundObject"), 0);

    hub->gameSettings.sfxEnabled = false;
    // The count is taken before any frame runs, so it shows that no object was made at all, not
    // that one was made and soon went.
    sounds->PlayGeneralSound();
    EXPECT_EQ(Named(game.world(), "SoundObject"), 0);
}

TEST_F(SoundPlayer, TheMusicTestCyclesFourLoopsWithOneMusicObjectAtATime) {
    // The clips hold no sound and share a name, so the test tells them apart by address alone.
    std::vector<std::shared_ptr<engine::AudioClip>> loops;
    for (int i = 0; i < 4; ++i)
        loops.push_back(std::make_shared<engine::AudioClip>(nullptr, 10.0 + i, "loop"));
    sounds->menu_music_loop.clip = loops[0];
    sounds->inGame_music_loop.clip = loops[1];
    sounds->m3.clip = loops[2];
    sounds->m6.clip = loops[3];
    std::vector<engine::AudioClip*> played;
    // The fifth call shows the cycle closing, as it has to play the first loop again.
    for (int i = 0; i < 5; ++i) {
        sounds->PlayMusicTest();
        // No frame runs in this loop, so the previous music object must already be marked for
        // destruction when the next one is made.
        EXPECT_EQ(Named(game.world(), "MusicObject"), 1);
        auto* source = sounds->musicObject->get<engine::AudioSource>();
        EXPECT_TRUE(source->loop());
        played.push_back(source->clip().get());
    }
    EXPECT_EQ(played, (std::vector<engine::AudioClip*>{loops[0].get(), loops[1].get(), loops[2].get(),
                                                       loops[3].get(), loops[0].get()}));
    // The menu music adds its object beside one already there.
    sounds->PlayMenuMusic();
    EXPECT_EQ(Named(game.world(), "MusicObject"), 2);

    hub->gameSettings.musicEnabled = false;
    // With the music off PlayMusicTest must return before it removes the current music object, or
    // the count would drop below two.
    sounds->PlayMusicTest();
    sounds->PlayMenuMusic();
    EXPECT_EQ(Named(game.world(), "MusicObject"), 2);
}

}  // namespace
