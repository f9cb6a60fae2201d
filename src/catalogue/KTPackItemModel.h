#pragma once
// A picture placed in a pack, as the publishing tool reads it from a "PackItem" row: which picture,
// which pack, the picture's number there and its release date, and for a premium copy the pack and
// number it was taken from. The number and both pointers are required; a row without them cannot
// be published.
#include <string>

#include "catalogue/BackendRow.h"
#include "platform/DateTime.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTPackItemModel {
  public:
    KTPackItemModel() = default;
    static platform::Result<KTPackItemModel> FromRow(const BackendRow& row);

    const std::string& Id() const { return _id; }
    const std::string& ImageObjectId() const { return _imageObjectId; }
    const std::string& SubcategoryObjectId() const { return _subcategoryObjectId; }
    int SortOrderImage() const { return _sortOrderImage; }
    platform::DateTime AvailableDate() const { return _availableDate; }
    const std::string& PremiumSubcategoryId() const { return _premiumSubcategoryId; }
    int OriginalImageId() const { return _originalImageId; }

    void SetId(std::string v) { _id = std::move(v); }
    void SetImageObjectId(std::string v) { _imageObjectId = std::move(v); }
    void SetSubcategoryObjectId(std::string v) { _subcategoryObjectId = std::move(v); }
    void SetSortOrderImage(int v) { _sortOrderImage = v; }
    void SetAvailableDate(platform::DateTime v) { _availableDate = v; }
    void SetPremiumSubcategoryId(std::string v) { _premiumSubcategoryId = std::move(v); }
    void SetOriginalImageId(int v) { _originalImageId = v; }

  private:
    std::string _id;
    std::string _imageObjectId;
    std::string _subcategoryObjectId;
    int _sortOrderImage = 0;
    platform::DateTime _availableDate = platform::DateTime::Max();
    std::string _premiumSubcategoryId;
    int _originalImageId = 0;
};

}  // namespace KTDataModel
