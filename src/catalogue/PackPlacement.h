#pragma once
// Where and how a pack shows in an application: its orders, version, date, flags, publish status
// and tile name. A pack row carries them for the catalogue document and the built-in service; a
// published pack takes them from its application link instead. Both records read them here, so
// the columns and their defaults are written once, and a pack built from a link copies them whole.
#include <string>
#include <string_view>

#include "catalogue/BackendRow.h"
#include "platform/Json.h"

namespace KTDataModel {

class PackPlacement {
  public:
    int SortOrder() const { return _sortOrder; }
    int SortOrderPopular() const { return _sortOrderPopular; }
    int VersionNumber() const { return _versionNumber; }
    int Year() const { return _year; }
    int Month() const { return _month; }
    bool IsNew() const { return _isNew; }
    bool IsLocal() const { return _isLocal; }
    bool IsPurchaseItem() const { return _isPurchaseItem; }
    bool IsPopular() const { return _isPopular; }
    bool IsDailyfreeImage() const { return _isDailyfreeImage; }
    bool IsPremiumPack() const { return _isPremiumPack; }
    const std::string& PublishStatus() const { return _publishStatus; }
    const std::string& ThumbURL() const { return _thumbURL; }

  protected:
    PackPlacement() = default;
    // From a record of the catalogue document; missing members read as their defaults.
    explicit PackPlacement(const platform::Json& record);
    // From a row, whose pack order stands in the column named; the reader keeps the first failure.
    void ReadPlacement(BackendRowReader& read, std::string_view sortOrderColumn);
    // The placement copied whole from another record (a pack from its link).
    void SetPlacement(const PackPlacement& placement) { *this = placement; }

  private:
    template <class Reader>
    void ReadFields(Reader& read, std::string_view sortOrderColumn);

  protected:
    int _sortOrder = 0;
    int _sortOrderPopular = 0;
    int _versionNumber = 0;
    int _year = 0;
    int _month = 0;
    bool _isNew = false;
    bool _isLocal = false;
    bool _isPurchaseItem = false;
    bool _isPopular = false;
    bool _isDailyfreeImage = false;
    bool _isPremiumPack = false;
    std::string _publishStatus;
    std::string _thumbURL;
};

}  // namespace KTDataModel
