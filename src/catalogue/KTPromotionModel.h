#pragma once
// One entry of the shop's featured carousel: a banner that points at a pack, or at a pack group
// when IsBundleItem is set. Read from the catalogue document, it keeps only the banner address for
// this device's resolution, chosen once when read; read from a backend row by the publishing
// tool, it keeps both so that both can be written.
#include <string>

#include "catalogue/BackendRow.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTPromotionModel {
  public:
    KTPromotionModel() = default;
    KTPromotionModel(const platform::Json& record, bool isHDDevice);
    static platform::Result<KTPromotionModel> FromRow(const BackendRow& row);

    const std::string& Id() const { return _id; }
    const std::string& FeaturedLabel() const { return _featuredLabel; }
    const std::string& PromotionPackId() const { return _promotionPackId; }
    bool IsBundleItem() const { return _isBundleItem; }
    const std::string& PromotionImage() const { return _promotionImage; }
    const std::string& PromotionPackName() const { return _promotionPackName; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    platform::Json ToJsonNode() const;

  private:
    std::string _id;
    std::string _featuredLabel;
    std::string _promotionPackId;
    bool _isBundleItem = false;
    std::string _promotionImage;
    std::string _promotionImageNHD;
    std::string _promotionPackName;
    int _sortOrder = 0;
};

}  // namespace KTDataModel
