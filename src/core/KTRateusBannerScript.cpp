/*
 * Fetches the banner picture from the collection screen when the component starts, and turns the
 * two button taps into calls that go through the hub. Each handler looks the hub up at the moment
 * of the tap, so without a hub a tap does nothing.
 */
#include "core/KTRateusBannerScript.h"

#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityShared.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "services/SoundFxManager.h"

void KTRateusBannerScript::start() {
    engine::RawImage* image = img.get();
    engine::Object* collection = world().findWithTag(kCollectionTag);
    if (!image || !collection) return;
    // The picture source is recognised by its interface, not by a concrete class; the first
    // component that implements it wins.
    for (std::size_t i = 0; i < collection->componentCount(); ++i) {
        if (auto* source = dynamic_cast<IKTRateUsPictureSource*>(&collection->component(i))) {
            image->setTexture(source->RateUsTexture());
            return;
        }
    }
}

void KTRateusBannerScript::RateusButtonTap() {
    if (GameDirector* hub = GameDirector::Instance(world())) hub->RateUs();
}

void KTRateusBannerScript::FeedbackButtonTap() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    if (SoundFxManager* sound = hub->soundManager()) sound->PlayGeneralSound();
    const KTRunContext& context = hub->Context();
    // The run may have no link opener; the tap then ends with the click sound.
    if (context.links)
        Utility::ShowContactUS(*context.links, hub->Constants(), hub->UserModel.get(), context.device);
}
