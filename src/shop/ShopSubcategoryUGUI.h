#pragma once
// ShopSubcategoryUGUI: the pack tile of every shop row, a pooled object named "Subcategory". It
// shows one pack's title and picture, its state (built-in, daily, premium, the player's, on the
// device, downloading, archived, or "FREE" to get) and its action tags, and opens the pack when
// tapped: on the collection screen when the player has it on the device, else on its page. It
// asks before it downloads, deletes or archives. SetDefaultState undoes everything UpdateFields,
// the tags and the archive toggle change, so that a tile comes back from the pool clean.
#include <memory>
#include <string>
#include <string_view>

#include "core/IKTPopupViewDelegate.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "shop/download/SubcategoryDownloadProgressDelegate.h"

class KTSubcategoryProgress;
class ShopViewControllerUGUI;

namespace engine {
class Button;
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class ShopSubcategoryUGUI : public engine::Component,
                            public SubcategoryDownloadProgressDelegate,
                            public KTNetworkPlugin::IKTPopupViewDelegate {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    static constexpr const char* kObjectName = "Subcategory";
    // A cached picture of a daily or premium pack shows almost at once; the others wait for the
    // row's slide so that the first frame of a page stays light.
    static constexpr float kSpecialCacheDelay = 0.01f;
    static constexpr float kCacheDelay = 0.9f;
    static constexpr float kPremiumRiseY = 60;
    static constexpr float kPremiumRiseSeconds = 1;
    static constexpr float kPremiumRiseDelay = 0.5f;
    // A tile just moved to or from the archive.
    static constexpr engine::Color archivedColor{90, 90, 90, 255};
    static constexpr engine::Color originalColor{255, 255, 255, 255};

    // --- Template references. ---
    engine::Handle<engine::Text> label;
    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::Object> indicator;
    engine::Handle<engine::Object> newBG;
    engine::Handle<engine::Object> freeTag;
    engine::Handle<KTSubcategoryProgress> progressSlider;
    engine::Handle<engine::Object> overLay;
    engine::Handle<engine::Object> downloadTag;
    engine::Handle<engine::Object> deleteTag;
    engine::Handle<engine::Object> borderSimple;
    engine::Handle<engine::Object> borderPremium;
    engine::Handle<engine::Object> TagPremium;
    engine::Handle<engine::Object> TopContainer;
    engine::Handle<engine::Object> snowObject;
    engine::Handle<engine::Object> heartObject;
    engine::Handle<engine::Object> Archive;
    // The archive button's glyph: what a tap does, archive the pack or bring it back.
    engine::Handle<engine::Text> archiveGlyph;
    std::string archiveGlyphText;
    std::string restoreGlyphText;
    engine::Handle<engine::Text> archivedText;
    engine::Handle<engine::Button> button;

    // --- State. ---
    Pack _subcategoryModel;
    engine::Handle<ShopViewControllerUGUI> shopController;
    bool isOwned = false;
    std::string storeElement;
    bool isDownload = false;
    bool isArchive = false;
    bool isDelete = false;

    void UpdateFields(Pack subcatModel, std::string_view element);
    void SetDefaultState();
    void SubcategorySelected();
    void DownloadPack();
    void DeletePack();
    void ArchivePack();
    // 100 done, 0 failed or cleared, -1 cancelled.
    void OnDownloadComplete(int isDownloadSuccess) override;
    void CheckIsOwnedAndDownloading(const Pack& pack);
    void SetArchived();
    // Shows or hides the archive button; shown, its glyph says what a tap does to this pack.
    void ShowArchiveButton(bool shown);

    void OKButtonPressed() override;
    void CloseButtonPressed() override;
    void CancelButtonPressed() override;

  private:
    void LoadImage();
    void ShowSlider(bool shown);
    void ShowPicture(engine::TexturePtr picture);
    void Ask(bool& flag, std::string_view title, std::string_view message);
    std::string CacheFile() const;
    engine::Routine LoadLocalSubcategory(Pack pack);
    engine::Routine LoadSubcategoryFromLocalStorage(float interval);
    engine::Routine DownloadImage(Pack pack);
};
