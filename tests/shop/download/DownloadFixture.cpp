#include "shop/download/DownloadFixture.h"

#include "catalogue/KTUserModel.h"
#include "core/KTPopupController.h"
#include "core/KTPopupViewController.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/draw/Text.h"
#include "platform/ZipWriter.h"
#include "scenes/GameScenes.h"
#include "scenes/shop/download/DownloadOverlayLayout.h"
#include "services/device/KTNativeBridge.h"

namespace download_testing {

using platform::Json;

namespace {

// The folder doubles as name, display name and last part of the directory, so "Birds" gives
// "packs/Birds", the path that scripted storage answers are matched against.
Json PackRecord(std::string id, std::string folder) {
    Json pack = {{"objectId", id},
                 {"subCatname", folder},
                 {"subCatDisplayName", folder},
                 {"directoryURL", "packs/" + folder},
                 {"publishStatus", "Live"}};
    // The key does not exist yet: push_back on the fresh null value is what makes it an array.
    pack["imagesData"].push_back(Json{{"imageId", "1"}, {"title", folder + " 1"}});
    return pack;
}

}  // namespace

// Nothing is written to the destination. The views are copied into strings because the record
// outlives the call.
platform::Status FakeStorage::DownloadImage(std::string_view key, std::string_view destination) {
    calls.push_back({"DownloadImage", std::string(key), std::string(destination)});
    return {};
}

platform::Status FakeStorage::DownloadThumbnails(std::string_view key, std::string_view destination) {
    calls.push_back({"DownloadThumbnails", std::string(key), std::string(destination)});
    return {};
}

DownloadFixture::DownloadFixture(std::shared_ptr<platform::HttpTransport> transport, bool plainHttp)
    : game(false, std::move(transport)) {
    game.context.services.plainHttpDownloads = plainHttp;
    game.context.native.myPlugin = &storage;
    game.context.native.replies = &replies;
    hub = &game.AddHub();
    hub->object().add<KTNativeBridge>(game.context.native);
    Json free = {{"objectId", "VSXouwKKfb"}, {"name", "Free"}, {"subcategories", Json::array()}};
    free["subcategories"].push_back(PackRecord(kBirds, "Birds"));
    free["subcategories"].push_back(PackRecord(kTrees, "Trees"));
    free["subcategories"].push_back(PackRecord(kSea, "Sea"));
    Json nature = {{"objectId", "NatureCat1"}, {"name", "Nature"}, {"subcategories", Json::array()}};
    // Same id as in the first category but a record of its own, so Record(kBirds, 0) and
    // Record(kBirds, 1) both find a pack.
    nature["subcategories"].push_back(PackRecord(kBirds, "Birds"));
    hub->MetaDataModel = std::make_shared<KTDataModel::KTMetaDataModel>(
        Json{{"Categories", Json::array({free, nature})}}, false);
    hub->UserModel = std::make_shared<KTDataModel::KTUserModel>();
    scenes::RegisterGameScenes(game.world(), game.context);
    engine::Scene& scene = *game.world().activeScene();
    queue = &scenes::BuildDownloadOverlay(scene);
    shop = &scene.createObject("Shop").add<FakeShop>();
    game.Step();
}

// Null when the category does not list the pack: Record(kTrees, 1) finds nothing, as the second
// category holds Birds alone.
DownloadFixture::Pack DownloadFixture::Record(std::string_view id, int category) const {
    for (const auto& pack : hub->MetaDataModel->_categoryArray.at(category).GetSubcategoryModels())
        if (pack->SubCatId() == id) return pack;
    return nullptr;
}

void DownloadFixture::Reply(std::string_view method, std::string_view argument) {
    replies.Post(KTStoreKitHandler::kObjectName, method, argument);
}

void DownloadFixture::WriteArchives(std::string_view folder, bool imagesWhole, bool thumbsWhole) {
    const auto root = game.dir().Root() / folder;
    std::filesystem::create_directories(root);
    // A failed ASSERT leaves this lambda only, so the second archive is still attempted after the
    // first one fails.
    auto write = [&](std::string_view archive, std::string_view inner, bool whole) {
        if (!whole) {
            ASSERT_TRUE(game.dir().WriteFile(std::string(folder) + "/" + std::string(archive), "PK damaged"));
            return;
        }
        auto zip = platform::ZipWriter::Create(root / archive);
        ASSERT_TRUE(zip);
        // The entry reads "new images" or "new thumb_c", which lets a test tell a freshly unpacked
        // file from one that lay there before.
        ASSERT_TRUE(zip->AddBytes(std::string(inner) + "/1.jpg", "new " + std::string(inner)));
        ASSERT_TRUE(zip->Finish());
    };
    write(KTStoreKitHandler::kImagesArchive, "images", imagesWhole);
    write(KTStoreKitHandler::kThumbsArchive, "thumb_c", thumbsWhole);
}

// The files must be in place before the ends are posted, because the queue may open them as soon
// as it handles those replies.
void DownloadFixture::Arrive(std::string_view folder) {
    WriteArchives(folder);
    Reply("UpdateImageProgress", "1.0000");
    Reply("UpdateThumbProgress", "1.0000");
    Reply("DownloadImagesComplete", "false");
    Reply("DownloadThumbsComplete", "false");
}

std::string DownloadFixture::CounterText() const {
    return queue->_downloadText->text();
}

bool DownloadFixture::PlayerHas(std::string_view id) const {
    return hub->UserModel && hub->UserModel->UserStateModel().IsItemAlreadyExist(id);
}

// A missing controller, popup or label all give an empty string, so a test can compare the text
// without checking first that a popup is up.
std::string DownloadFixture::PopupMessage() {
    KTPopupController* popups = KTPopupController::Instance(game.world());
    KTPopupViewController* view = popups ? popups->Current() : nullptr;
    return view && view->_popupMessage ? view->_popupMessage->text() : std::string();
}

void DownloadFixture::AnswerPopup(bool ok) {
    KTPopupViewController* view = KTPopupController::Instance(game.world())->Current();
    // A fatal failure here returns from this helper only; the test body carries on after it.
    ASSERT_NE(view, nullptr);
    if (ok) {
        view->OKButtonTap();
    } else {
        view->CancelButtonTap();
    }
    game.Seconds(0.7);
}

}  // namespace download_testing
