#include "shop/page/PreviewThumbnails.h"

#include <charconv>

#include "catalogue/KTSubCategoryModel.h"
#include "core/KTConstants.h"
#include "platform/DataDir.h"
#include "platform/Log.h"

namespace shop::page {

namespace {

// A version file is a few digits; anything longer is not one.
constexpr std::size_t kMaxVersionBytes = 64;

std::string VersionPath(const KTDataModel::KTSubCategoryModel& pack) {
    return PreviewFolder(pack) + "/" + std::string(kVersionFile);
}

void WriteVersion(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack) {
    if (auto made = dir.MakeFolders(PreviewFolder(pack)); !made) {
        spdlog::warn("pack page: {}: {}", PreviewFolder(pack), made.message());
        return;
    }
    if (auto written = dir.WriteFile(VersionPath(pack), std::to_string(pack.VersionNumber())); !written)
        spdlog::warn("pack page: {}: {}", VersionPath(pack), written.message());
}

}  // namespace

std::string PreviewFolder(const KTDataModel::KTSubCategoryModel& pack) {
    return pack.SubCatName() + "/" + std::string(KTConstants::SHOP_IMAGE_DIR);
}

std::string PreviewName(int index) {
    return std::to_string(index) + ".jpg";
}

std::string PreviewUrl(std::string_view deliveryBase, const KTDataModel::KTSubCategoryModel& pack, bool hd,
                       int index) {
    std::string url(deliveryBase);
    url += "/";
    url += pack.DirectoryURL();
    url += hd ? "/thumb_s-hd/" : "/thumb_s/";
    url += PreviewName(index);
    return url;
}

bool IsVersionMatch(const platform::DataDir& dir, std::string_view versionFile, int version) {
    auto text = dir.ReadText(versionFile, kMaxVersionBytes);
    if (!text) {
        spdlog::warn("pack page: {} unreadable: {}", versionFile, text.message());
        return false;
    }
    const std::string& s = text.value();
    int stored = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), stored);
    if (error != std::errc() || end != s.data() + s.size() || s.empty()) {
        spdlog::warn("pack page: {} holds no version: \"{}\"", versionFile, s.substr(0, kMaxVersionBytes));
        return false;
    }
    return stored == version;
}

bool IsLoadFromServer(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack) {
    const std::string path = VersionPath(pack);
    if (dir.FileExists(path) && !IsVersionMatch(dir, path, pack.VersionNumber())) return true;
    WriteVersion(dir, pack);
    return false;
}

void RefreshVersionFile(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack) {
    if (dir.FileExists(VersionPath(pack))) WriteVersion(dir, pack);
}

}  // namespace shop::page
