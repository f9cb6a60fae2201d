#include "shop/download/ImageDownloadScript.h"

#include <span>

#include "catalogue/KTNetworkController.h"
#include "core/GameDirector.h"
#include "engine/core/Object.h"
#include "engine/draw/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/widgets/Button.h"
#include "platform/Log.h"

void ImageDownloadScript::Download() {
    startRoutine(&ImageDownloadScript::DownloadRoutine, imageURL);
}

engine::Routine ImageDownloadScript::DownloadRoutine(std::string url) {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    if (const platform::Error* error = request.GetError()) {
        spdlog::warn("picture button: {}: {}", url, error->message);
        co_return;
    }
    const std::string& body = request.Body();
    auto picture = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    if (!picture || !picture.value) {
        // An answer that is no picture is a failed download: the button stays as it was.
        spdlog::warn("picture button: {} is no picture: {}", url, picture.error);
        co_return;
    }
    if (engine::Object* indicator = object().find(std::string(kActivityIndicator)))
        indicator->setActive(false);
    if (auto* image = object().get<engine::Image>()) image->setTexture(picture.value);
    if (auto* button = object().get<engine::Button>()) button->setInteractable(true);
}
