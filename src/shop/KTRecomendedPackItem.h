#pragma once
// KTRecomendedPackItem: the small tile of one similar pack, at the end of the pack page's strip
// ("Pack - Recomended") and under a finished picture ("Pack - Recomended Completion"): its title,
// a new-pack tag and its thumbnail, from the shop thumbnail cache or fetched into it. A tap opens
// the pack's page: at once on the pack page, or from inside a puzzle by saving it and going back
// to the menu, which then opens the page.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture.h"

namespace engine {
class Object;
class RawImage;
class Text;
}  // namespace engine
namespace KTDataModel {
class KTSubCategoryModel;
}

class KTRecomendedPackItem : public engine::Component {
  public:
    static constexpr const char* kPageTemplate = "Pack - Recomended";
    static constexpr const char* kCompletionTemplate = "Pack - Recomended Completion";
    static constexpr float kCacheDelay = 0.01f;

    engine::Handle<engine::RawImage> image;
    engine::Handle<engine::Object> newTag;
    engine::Handle<engine::Object> indicator;
    engine::Handle<engine::Text> text;
    std::shared_ptr<KTDataModel::KTSubCategoryModel> subcategoryModel;

    void UpdateFields(std::shared_ptr<KTDataModel::KTSubCategoryModel> model);
    void OpenSubcategory();

  protected:
    // The completion screen, which knows nothing of the shop, binds its tiles by the message
    // "UpdateFields" with the pack's object id.
    void awake() override;

  private:
    void UpdateFieldsWithId(std::string packId);
    void ShowPicture(engine::TexturePtr picture);
    engine::Routine LoadSubcategoryFromLocalStorage(float interval);
    engine::Routine DownloadImage(std::shared_ptr<KTDataModel::KTSubCategoryModel> subcat);
};
