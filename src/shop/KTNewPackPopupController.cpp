/*
 * Fills the popup from one announcement and gets its picture from the cache or the network. On
 * start an offer is chosen, its texts are set, and the picture is shown at once if stored or
 * fetched by a routine that stores it for later. The pack found while filling is kept in
 * subcategory, which the pack button later needs to open the page. Both ways out report the tap
 * and then close through the popup host.
 */
#include "shop/KTNewPackPopupController.h"

#include <algorithm>
#include <cctype>

#include "catalogue/KTMetaDataModel.h"
#include "catalogue/KTNetworkController.h"
#include "catalogue/KTNewPackModel.h"
#include "catalogue/KTSubCategoryModel.h"
#include "catalogue/KTUserModel.h"
#include "core/GameDirector.h"
#include "core/KTConstants.h"
#include "core/UtilityStorage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/draw/RawImage.h"
#include "engine/draw/Text.h"
#include "menus/KTMainMenuHudController.h"
#include "menus/MenuScreens.h"
#include "menus/PictureFill.h"
#include "platform/HttpClient.h"
#include "services/KTAmplitude.h"
#include "shop/PictureFetch.h"
#include "shop/ShopServices.h"
#include "shop/ShopViewControllerUGUI.h"

namespace {

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

}  // namespace

// Binds the host's close message to the same handler that the close button uses, so both report
// and close alike.
void KTNewPackPopupController::awake() {
    handleMessage(KTMainMenuHudController::kOfferCloseMessage, &KTNewPackPopupController::CrossButtonTap);
}

// Returns nothing without a hub or with an empty list, so past this check offers holds at least
// one entry, which the unchecked offers[index] at the end relies on.
std::optional<shop::Announcement> KTNewPackPopupController::GetOfferPopup() {
    GameDirector* hub = shop::Hub(world());
    if (!hub || !hub->offerPacks || hub->offerPacks->empty()) return std::nullopt;
    std::vector<shop::Announcement> offers;
    for (const KTDataModel::KTNewPackModel& offer : *hub->offerPacks)
        offers.push_back({offer.Header, offer.Message, offer.PackId});
    // The shop's choice wins if it is still in the hub's list; an id no longer found there falls
    // through to the choice below.
    if (ShopRunState* run = ShopRunState::Instance(world()); run && !run->chosenAnnouncement.empty()) {
        for (const shop::Announcement& offer : offers)
            if (offer.packId == run->chosenAnnouncement) return offer;
    }
    const KTDataModel::KTUserModel* player = shop::Player(world());
    const std::size_t index = shop::ChooseAnnouncement(
        offers,
        [player](std::string_view id) {
            // Without a player no pack counts as owned.
            return player && player->UserStateModel().IsSubcategoryExistInState(id);
        },
        hub->isFirstPopupShown);
    return offers[index];
}

void KTNewPackPopupController::start() {
    std::optional<shop::Announcement> offer = GetOfferPopup();
    // Set after GetOfferPopup, which passes the flag's old value to ChooseAnnouncement; setting it
    // earlier would make the first popup look like a later one. It is set even when no offer was
    // found.
    if (GameDirector* hub = shop::Hub(world())) hub->isFirstPopupShown = true;
    if (!offer) return;
    InitializePopup(*offer);
    KTAmplitude::ShowOfferPopup(world(), offer->packId);
}

void KTNewPackPopupController::InitializePopup(const shop::Announcement& offer) {
    SetText(header, offer.header);
    SetText(message, offer.message);
    KTDataModel::KTMetaDataModel* catalogue = shop::Catalogue(world());
    subcategory = catalogue ? catalogue->GetSubcategoryWithId(offer.packId) : nullptr;
    // A pack missing from the catalogue still gets its header and message, but count, name and
    // picture stay as they were and the pack button opens no page.
    if (!subcategory) return;
    SetText(imagesCount, std::to_string(subcategory->GetImageModels().size()));
    std::string name = subcategory->SubCatDisplayName();
    // The unsigned char parameter matters: std::toupper is undefined for negative values other
    // than EOF, which a plain char can hold for non-ASCII bytes.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetText(packName, name);
    if (engine::Object* holder = transHolder.get())
        holder->transform().setSizeWithCurrentAnchors(engine::Axis::Horizontal,
                                                      shop::PackNameHolderWidth(name.size()));
    DownloadPackImage(*subcategory);
}

void KTNewPackPopupController::DownloadPackImage(const KTDataModel::KTSubCategoryModel& pack) {
    // The cache name has no resolution in it: the HD picture is also stored as newPack.jpg, so one
    // lookup serves both sizes.
    const std::string file = pack.SubCatName() + "/" + std::string(kPicture);
    if (engine::TexturePtr stored = shop::ReadCached(world(), file)) {
        ShowPicture(stored);
        return;
    }
    const bool hd = shop::HighResolution(world());
    startRoutine(&KTNewPackPopupController::FetchPicture,
                 shop::DeliveryAddress(world(), pack, "/" + std::string(hd ? kPictureHD : kPicture)), file);
}

// Both strings are taken by value because the routine outlives its caller's temporaries;
// references would dangle after the first wait.
engine::Routine KTNewPackPopupController::FetchPicture(std::string address, std::string file) {
    GameDirector* hub = shop::Hub(world());
    KTNetworkPlugin::KTNetworkController* network = hub ? hub->Network() : nullptr;
    if (!network) co_return;
    platform::HttpHandle request = network->Http().Get(address);
    while (!request.IsDone()) co_await nextFrame();
    engine::TexturePtr picture = shop::TakePicture(request, address);
    if (!picture) co_return;  // the indicator keeps turning; the next popup tries again
    shop::StoreCached(world(), file, request);
    // Looks the hub up again, since frames have passed since the first lookup.
    if (GameDirector* director = shop::Hub(world())) director->isNewThumbnailDownloaded = true;
    ShowPicture(picture);
}

void KTNewPackPopupController::ShowPicture(engine::TexturePtr picture) {
    if (!picture) return;
    if (engine::Object* spinner = indicator.get()) spinner->setActive(false);
    if (engine::RawImage* raw = image.get()) {
        raw->setEnabled(true);
        menus::ShowPicture(*raw, picture);
    }
}

void KTNewPackPopupController::ShowPackInStore() {
    engine::Object* shopPanel = menus::ScreenPanel(world(), menus::kShopCanvas, menus::kMainShopPanel);
    auto* shop = shopPanel ? shopPanel->getInChildren<ShopViewControllerUGUI>(true) : nullptr;
    // A missing shop panel or pack skips only the page; the tap is still reported and the popup
    // still closes.
    if (shop && subcategory) shop->SubcategorySelected(subcategory, KTConstants::NEW_PACK_ELEMENT);
    KTAmplitude::OfferPopupSubcategoryTap(world());
    if (KTMainMenuHudController* host = menus::PopupHost(world())) host->OnOfferPopupClose();
}

void KTNewPackPopupController::CrossButtonTap() {
    KTAmplitude::OfferPopupCloseTap(world());
    menus::SendToPopupHost(world(), KTMainMenuHudController::kOnOfferPopupCloseMessage);
}
