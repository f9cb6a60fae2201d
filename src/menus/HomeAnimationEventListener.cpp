/*
 * Loads five pictures at the start, then keeps step with the clip through animationIndex, the next
 * picture to load. Each load event clears the picture before it and moves the index on; after the
 * fifth the index is 5, and further load events do nothing until AnimationIndexReset.
 */
#include "menus/HomeAnimationEventListener.h"

#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "menus/PictureFill.h"

void HomeAnimationEventListener::Load(int index) {
    GameDirector* hub = GameDirector::Instance(world());
    engine::RawImage* picture = animationImageArray[static_cast<std::size_t>(index)].get();
    if (!hub || !picture) return;
    const std::string& name = resourceSpriteArray[static_cast<std::size_t>(index)];
    menus::ShowPicture(*picture, Utility::RetriveImageTexture(*hub->Context().dataDir, name + ".jpg"));
}

void HomeAnimationEventListener::start() {
    for (int i = 0; i < kPictureCount; ++i) Load(i);
}

void HomeAnimationEventListener::AnimationIndexLoadImage() {
    // Past the fifth picture the clip is expected to start the loop over.
    if (animationIndex < 0 || animationIndex >= kPictureCount) return;
    Load(animationIndex);
    if (animationIndex >= 1) {
        if (engine::RawImage* before =
                animationImageArray[static_cast<std::size_t>(animationIndex - 1)].get())
            menus::ShowPicture(*before, nullptr);
    }
    ++animationIndex;
}

// A load event clears only the picture before its own, so the fifth is cleared here. The first is
// loaded in the same call, which leaves the index at 1.
void HomeAnimationEventListener::AnimationIndexReset() {
    if (engine::RawImage* last = animationImageArray[kPictureCount - 1].get())
        menus::ShowPicture(*last, nullptr);
    animationIndex = 0;
    AnimationIndexLoadImage();
}
