#pragma once
// SubcategoryDownloadProgressDelegate: told once how a pack's download ended, by the slider
// (KTSubcategoryProgress) that follows that pack. The pack tiles, the pack page and the download
// overlay implement it.
class SubcategoryDownloadProgressDelegate {
  public:
    // What `isDownloadSuccess` carries: the pack's Progress at the end, truncated.
    static constexpr int kDownloaded = 100;
    static constexpr int kCancelled = -1;
    static constexpr int kCleared = 0;

    virtual ~SubcategoryDownloadProgressDelegate() = default;
    virtual void OnDownloadComplete(int isDownloadSuccess) = 0;
};
