#pragma once
// KTImageDownloader: a plain queue of pack downloads on the hub's object, beside the download
// queue (KTStoreKitHandler), through which every pack the player gets goes; nothing in the game
// hands a pack to this one. It fetches a pack's two archives by plain HTTP from the cloud
// storage, one pack after another, and unpacks them into the pack folder. It shows nothing. A
// failed fetch, store or unpack counts as done and is logged, so the queue moves on. The pack's
// collection thumbnail is not fetched: there is no address for it.
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "platform/HttpClient.h"

namespace KTDataModel {
class KTSubCategoryModel;
}

class KTImageDownloader : public engine::Component {
  public:
    using Pack = std::shared_ptr<KTDataModel::KTSubCategoryModel>;

    static constexpr std::string_view kTempArchive = "temp.zip";

    // Queues the pack unless that very record is already queued.
    void DownloadSubcategory(Pack pack);

    bool IsDownloading() const { return _isDownloading; }
    std::size_t QueueLength() const { return queue.size(); }
    // Fraction of each archive of the pack in progress received (1 when done).
    float imageDownloadProgress = 0;
    float thumbnailDownloadProgress = 0;

  private:
    engine::Routine StartRoutine();
    engine::Routine ArchiveRoutine(bool images);
    engine::Routine ProgressRoutine();

    std::deque<Pack> queue;
    Pack _subcatModel;
    bool _isDownloading = false;
    bool _isImagesDownloaded = false;
    bool _isThumbsDownloaded = false;
    platform::HttpHandle wwwImages;
    platform::HttpHandle wwwThumbnail;
};
