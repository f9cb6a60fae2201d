#pragma once
// A category placed in one application, from an "Application_Category" row: which category, which
// application, and the order and display flag it has there. A published category takes its id,
// order and flag from this link rather than from the category row. Both pointers are required.
#include <compare>
#include <string>

#include "catalogue/BackendRow.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTAppCategoryModel {
  public:
    KTAppCategoryModel() = default;
    static platform::Result<KTAppCategoryModel> FromRow(const BackendRow& row);

    const std::string& Id() const { return _id; }
    const std::string& CategoryId() const { return _categoryId; }
    const std::string& AppId() const { return _appId; }
    int SortOrder() const { return _sortOrder; }
    bool DisplayCategory() const { return _displayCategory; }

    // Links sort by their order in the application, smaller first.
    std::weak_ordering operator<=>(const KTAppCategoryModel& other) const {
        return _sortOrder <=> other._sortOrder;
    }
    bool operator==(const KTAppCategoryModel& other) const { return _sortOrder == other._sortOrder; }

  private:
    std::string _id;
    std::string _categoryId;
    std::string _appId;
    int _sortOrder = 0;
    bool _displayCategory = false;
};

}  // namespace KTDataModel
