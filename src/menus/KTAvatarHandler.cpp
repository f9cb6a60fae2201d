/*
 * Shows the profile photo from its kept file, or downloads, decodes, shows and keeps it.
 * UpdateAvatar checks the user and the network and hands over to SetFBImage, which shows the file
 * or notes the request in the pending fields and starts the fetch. onEnable repeats a request that
 * is still pending.
 */
#include "menus/KTAvatarHandler.h"

#include "catalogue/KTNetworkController.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTRunContext.h"
#include "core/UtilityStorage.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/render/Texture.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"

void KTAvatarHandler::UpdateAvatar() {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub || !hub->UserModel) return;
    KTNetworkPlugin::KTNetworkController* network = hub->Network();
    if (!network || !network->isConnected) return;
    const std::optional<std::string>& photo = hub->UserModel->FBProfilePhoto();
    if (!photo || photo->empty()) return;
    // Raised before the file is looked for. The hidden branch of SetFBImage, the fetch routine and
    // ShowPhoto each take it down.
    if (engine::Object* busy = _indicator.get()) busy->setActive(true);
    SetFBImage(kPhotoFile, *photo);
}

void KTAvatarHandler::SetFBImage(std::string imageName, std::string url) {
    GameDirector* hub = GameDirector::Instance(world());
    if (!hub) return;
    const platform::DataDir& dir = *hub->Context().dataDir;
    if (!Utility::IsFileExistInDocumentDirectory(dir, imageName)) {
        // Noted before the visibility test, so onEnable finds the name and address whether the
        // fetch never started or was cut off.
        pending_ = true;
        pendingName_ = imageName;
        pendingUrl_ = url;
        if (!object().activeInHierarchy()) {
            if (engine::Object* busy = _indicator.get()) busy->setActive(false);
            return;
        }
        // The arguments can be moved because the pending fields already hold copies.
        startRoutine(&KTAvatarHandler::SaveFacebookImageToDirectory, std::move(imageName), std::move(url));
        return;
    }
    pending_ = false;
    ShowPhoto(Utility::RetriveImageTexture(dir, imageName));
}

void KTAvatarHandler::onEnable() {
    if (!pending_) return;
    if (engine::Object* busy = _indicator.get()) busy->setActive(true);
    SetFBImage(pendingName_, pendingUrl_);
}

void KTAvatarHandler::onDisable() {
    if (engine::Object* busy = _indicator.get(); pending_ && busy) busy->setActive(false);
}

// The strings are taken by value so that they live in the routine across its waits.
engine::Routine KTAvatarHandler::SaveFacebookImageToDirectory(std::string imageName, std::string url) {
    GameDirector* hub = GameDirector::Instance(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    // pending_ stays set here, so the next enable tries again.
    if (!network) co_return;
    platform::HttpHandle request = network->Http().Get(url);
    while (!request.IsDone()) co_await nextFrame();
    // Answered, well or badly: the next open asks again if nothing was kept.
    pending_ = false;
    if (engine::Object* busy = _indicator.get()) busy->setActive(false);
    if (const platform::Error* error = request.GetError()) {
        spdlog::warn("profile photo {}: {}", url, error->message);
        co_return;
    }
    const std::string& body = request.Body();
    auto photo = engine::Texture::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()), url);
    if (!photo || !*photo) {
        // A reply that is no picture is no photo: nothing is kept, and the next open asks again.
        spdlog::warn("profile photo {}: not a picture: {}", url, photo.message());
        co_return;
    }
    // A failed save costs only the kept copy: the photo still shows, and a later request downloads
    // it again.
    if (auto saved = Utility::SaveTextureToFile(*hub->Context().dataDir, **photo, imageName); !saved)
        spdlog::warn("profile photo: could not keep {}: {}", imageName, saved.message());
    ShowPhoto(*photo);
}

void KTAvatarHandler::ShowPhoto(const engine::TexturePtr& photo) {
    if (engine::Object* busy = _indicator.get()) busy->setActive(false);
    engine::RawImage* image = _image.get();
    // A placeholder is treated like no photo, which leaves the neutral icon in view.
    if (!image || !photo || Utility::IsPlaceholder(*photo)) return;
    image->setTexture(photo);
    image->object().setActive(true);
}
