#pragma once
// The pack download queue with its overlay, in a run without the frame loop: the hub, a catalogue
// in which one pack is listed under two categories, a player, and a storage downloader that does
// nothing by itself: the test says what arrives, as the device's downloader would tell it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "core/GameDirector.h"
#include "engine/core/Component.h"
#include "platform/desktop/NativePlugin.h"
#include "platform/desktop/NativeReplyQueue.h"
#include "shop/download/IKTDownloadScreens.h"
#include "shop/download/KTStoreKitHandler.h"
#include "support/GameFixture.h"

namespace download_testing {

inline constexpr const char* kBirds = "PkBirds001";  // in both categories
inline constexpr const char* kTrees = "PkTrees001";
inline constexpr const char* kSea = "PkSea00001";

// Records the calls; replies come only when the test posts them.
class FakeStorage : public platform::desktop::MyPlugin {
  public:
    struct Call {
        std::string method, key, destination;
    };
    std::vector<Call> calls;
    int cancels = 0, pauses = 0, resumes = 0;

    platform::Status initializeAmazonSDK(std::string_view, std::string_view, std::string_view) override {
        return {};
    }
    platform::Status DownloadImage(std::string_view key, std::string_view destination) override;
    platform::Status DownloadThumbnails(std::string_view key, std::string_view destination) override;
    platform::Status CancelDownloading() override {
        ++cancels;
        return {};
    }
    platform::Status OnPauseGame() override {
        ++pauses;
        return {};
    }
    platform::Status OnResumeGame() override {
        ++resumes;
        return {};
    }
    platform::Status EmailImage(std::string_view, std::string_view) override { return {}; }
    platform::Status AddPictureToGallery(std::string_view, std::string_view) override { return {}; }
};

// The pack page's and the shop front's parts that the queue asks for.
class FakeShop : public engine::Component, public IKTPackPageDownloads, public IKTOwnedPackOpener {
  public:
    std::vector<std::string> packing;
    int disabled = 0, enabled = 0;
    std::vector<std::string> opened;  // pack id and element
    void DisableBuyButton() override { ++disabled; }
    void EnableBuyButton() override { ++enabled; }
    void StartPacking(std::string_view message) override { packing.emplace_back(message); }
    void OwnedSubcategorySelected(std::shared_ptr<KTDataModel::KTSubCategoryModel> pack,
                                  std::string_view element) override {
        opened.push_back(pack->SubCatId() + " " + std::string(element));
    }
};

class DownloadFixture : public ::testing::Test {
  protected:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    // With `plainHttp` the settings choose the archives' plain HTTP fetch over the native downloader.
    explicit DownloadFixture(std::shared_ptr<platform::HttpTransport> transport = nullptr,
                             bool plainHttp = false);

    KTStoreKitHandler& Queue() { return *queue; }
    // The pack's record in the catalogue's category (0 or 1; Birds is in both).
    Pack Record(std::string_view id, int category = 0) const;
    // Posts a reply of the downloader; it reaches the queue in the next frame.
    void Reply(std::string_view method, std::string_view argument);
    // Both archives as the downloader leaves them in the pack folder, then both ends.
    void WriteArchives(std::string_view folder, bool imagesWhole = true, bool thumbsWhole = true);
    void Arrive(std::string_view folder);
    // Frames until the poll has looked again (it looks every half second).
    void Poll() { game.Seconds(0.6); }
    bool Shown(const engine::Handle<engine::Object>& object) const {
        return object && object->activeInHierarchy();
    }
    std::string CounterText() const;
    bool PlayerHas(std::string_view id) const;
    // The message of the popup on screen; empty when none.
    std::string PopupMessage();
    // Answers the popup on screen and lets its slide end.
    void AnswerPopup(bool ok);

    testing_support::GameFixture game;
    FakeStorage storage;
    platform::desktop::NativeReplyQueue replies;
    GameDirector* hub = nullptr;
    KTStoreKitHandler* queue = nullptr;
    FakeShop* shop = nullptr;
};

}  // namespace download_testing
