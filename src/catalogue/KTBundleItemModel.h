#pragma once
// A pack group: a named set of packs that a carousel banner can point at, with the pack and puzzle
// counts shown on it. Both counts are kept as written; the member ids are the written "packIds"
// split at every "," with empty pieces dropped and nothing trimmed.
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTBundleItemModel {
  public:
    KTBundleItemModel() = default;
    explicit KTBundleItemModel(const platform::Json& record);
    // The publishing tool's read: the ids stay joined, since only the game splits them.
    static platform::Result<KTBundleItemModel> FromRow(const BackendRow& row);

    const std::string& BundleId() const { return _bundleId; }
    const std::string& BundleName() const { return _bundleName; }
    const std::string& PublishStatus() const { return _publishStatus; }
    int PackCount() const { return _packCount; }
    int PuzzleCount() const { return _puzzleCount; }
    const std::string& PackIds() const { return _packIds; }
    const std::vector<std::string>& IdsList() const { return _idsList; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }

    platform::Json ToJsonNode() const;

    // The shop has stored the group's banner picture in this run.
    bool IsBundleThumbDownloaded = false;

  private:
    std::string _bundleId;
    std::string _bundleName;
    std::string _publishStatus;
    int _packCount = 0;
    int _puzzleCount = 0;
    std::string _packIds;
    std::vector<std::string> _idsList;
    int _sortOrder = 0;
};

}  // namespace KTDataModel
