/*
 * Fetches a picture in a routine that waits frame by frame, and touches the button's parts only
 * once a usable picture has arrived.
 */
#include "shop/download/ImageDownloadScript.h"

#include "catalogue/KTNetworkController.h"
#include "core/GameDirector.h"
#include "engine/core/Object.h"
#include "engine/draw/Image.h"
#include "engine/ui/widgets/Button.h"
#include "platform/HttpClient.h"
#include "shop/PictureFetch.h"

void ImageDownloadScript::Download() {
    startRoutine(&ImageDownloadScript::DownloadRoutine, imageURL);
}

// The address is taken by value, so the routine keeps its own copy across the waits even if
// imageURL changes meanwhile.
engine::Routine ImageDownloadScript::DownloadRoutine(std::string url) {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    // Without a network controller or an address it ends before any request is made, and the
    // indicator stays up.
    if (!network || url.empty()) co_return;
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    // A failed request, or an answer that is no picture, leaves the button as it was.
    engine::TexturePtr picture = shop::TakePicture(request, url);
    if (!picture) co_return;
    // The indicator, image and button are each optional; a missing one is skipped and the others
    // are still updated.
    if (engine::Object* indicator = object().find(std::string(kActivityIndicator)))
        indicator->setActive(false);
    if (auto* image = object().get<engine::Image>()) {
        image->setTexture(picture);
        image->setEnabled(true);
    }
    if (auto* button = object().get<engine::Button>()) button->setInteractable(true);
}
