#pragma once
// A category of the shop: a titled row of packs. It is responsible for reading a category record
// of the catalogue document with its packs in document order, leaving out packs whose folder name
// cannot be a folder of ours, and for writing the record back for the publishing tool.
//
// Packs are held by shared pointer because the catalogue's flat list holds the very same records:
// download state set through one list is seen through the other, and a caller that appends to
// this list or sorts it leaves the flat list's records valid.
#include <compare>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "catalogue/KTSubCategoryModel.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTAppCategoryModel;

using KTSubCategoryList = std::vector<std::shared_ptr<KTSubCategoryModel>>;

class KTCategoryModel {
  public:
    KTCategoryModel() = default;
    // From a category record of the catalogue document.
    explicit KTCategoryModel(const platform::Json& record);
    // From a "Category" row alone, and from one with the application link that places it.
    static platform::Result<KTCategoryModel> FromRow(const BackendRow& row);
    static platform::Result<KTCategoryModel> FromRow(const BackendRow& row, const KTAppCategoryModel& link);

    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }
    int SortOrder() const { return _sortOrder; }
    bool DisplayCategory() const { return _displayCategory; }
    KTSubCategoryList& GetSubcategoryModels() { return _subcategoryModels; }
    const KTSubCategoryList& GetSubcategoryModels() const { return _subcategoryModels; }

    // Categories sort by SortOrder, smaller first; equal orders compare equal.
    std::weak_ordering operator<=>(const KTCategoryModel& other) const {
        return _sortOrder <=> other._sortOrder;
    }
    bool operator==(const KTCategoryModel& other) const { return _sortOrder == other._sortOrder; }

    platform::Json ToJsonNode() const;

  private:
    std::string _id;
    std::string _name;
    int _sortOrder = 0;
    bool _displayCategory = false;
    KTSubCategoryList _subcategoryModels;
};

}  // namespace KTDataModel
