#pragma once
// One picture of a pack: its number within the pack (its files are named by it with ".jpg"), its
// texts, its release date and its search words. It is responsible for reading a picture record of
// the catalogue document by the document rules, for the publishing tool's reads of backend rows,
// and for writing the record back. Titles are held in capitals whatever the source wrote; a
// picture without a release date holds the earliest date.
#include <string>
#include <vector>

#include "catalogue/BackendRow.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace KTDataModel {

class KTPackItemModel;

class KTImageModel {
  public:
    // The card that follows the released pictures of the premium pack.
    static constexpr std::string_view kComingSoonTitle = "COMING SOON";

    KTImageModel() = default;
    // From a picture record of the catalogue document.
    explicit KTImageModel(const platform::Json& record);
    // A placeholder that stands for a picture not yet released.
    explicit KTImageModel(int imageId);
    // From an "Images" row alone, and from one with the pack link that places it.
    static platform::Result<KTImageModel> FromRow(const BackendRow& row);
    static platform::Result<KTImageModel> FromRow(const BackendRow& row, const KTPackItemModel& link);

    int GetImageId() const { return _imageId; }
    const std::string& GetImageTitle() const { return _imageTitle; }
    const std::string& GetImageCaption() const { return _imageCaption; }
    const std::vector<std::string>& GetImageTags() const { return _tags; }
    const std::string& Source() const { return _source; }
    const std::string& Credits() const { return _credits; }
    const std::string& CreditURL() const { return _creditURL; }
    platform::DateTime AvailableDate() const { return _availableDate; }
    bool CopyRightDisplay() const { return _copyRightDisplay; }
    const std::string& PremiumCatID() const { return _premiumCatID; }
    int OriginalImageId() const { return _originalImageId; }
    void SetOriginalImageId(int id) { _originalImageId = id; }

    platform::Json ToJsonNode() const;

  private:
    int _imageId = 0;
    std::string _imageTitle;
    std::string _imageCaption;
    std::string _source;
    std::string _credits;
    std::string _creditURL;
    platform::DateTime _availableDate;
    bool _copyRightDisplay = false;
    std::string _premiumCatID;
    int _originalImageId = 0;
    std::vector<std::string> _tags;
};

}  // namespace KTDataModel
