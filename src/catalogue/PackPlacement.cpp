#include "catalogue/PackPlacement.h"

namespace KTDataModel {

namespace {

// A record of the catalogue document read as a row is: by column name.
struct RecordReader {
    const platform::Json& record;
    int Integer(std::string_view key) const { return platform::json::Integer(record, key); }
    bool Flag(std::string_view key) const { return platform::json::Flag(record, key); }
    std::string Text(std::string_view key) const { return platform::json::Text(record, key); }
};

}  // namespace

// The one list of the placement's columns, for rows and for records alike.
template <class Reader>
void PackPlacement::ReadFields(Reader& read, std::string_view sortOrderColumn) {
    _sortOrder = read.Integer(sortOrderColumn);
    _sortOrderPopular = read.Integer("sortOrderPopular");
    _versionNumber = read.Integer("versionNumber");
    _year = read.Integer("year");
    _month = read.Integer("month");
    _isNew = read.Flag("isNew");
    _isLocal = read.Flag("isLocal");
    _isPurchaseItem = read.Flag("isPurchaseItem");
    _isPopular = read.Flag("isPopular");
    _isDailyfreeImage = read.Flag("isDailyFree");
    _isPremiumPack = read.Flag("isPremium");
    _publishStatus = read.Text("publishStatus");
    _thumbURL = read.Text("thumbURL");
}

PackPlacement::PackPlacement(const platform::Json& record) {
    RecordReader read{record};
    ReadFields(read, "sortOrder");
}

void PackPlacement::ReadPlacement(BackendRowReader& read, std::string_view sortOrderColumn) {
    ReadFields(read, sortOrderColumn);
}

}  // namespace KTDataModel
