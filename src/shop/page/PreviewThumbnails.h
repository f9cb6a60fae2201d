#pragma once
// The pack preview thumbnails that the pack page's cells show: one JPG per picture in the pack
// folder's "thumb_s", named by the picture's place in the pack (0.jpg, 1.jpg, ...), and
// "version.txt" holding the pack's version as decimal text. When the catalogue raises a pack's
// version, every cached preview is fetched again.
#include <string>
#include <string_view>

namespace platform {
class DataDir;
}
namespace KTDataModel {
class KTSubCategoryModel;
}

namespace shop::page {

inline constexpr std::string_view kVersionFile = "version.txt";

// "<pack folder>/thumb_s".
std::string PreviewFolder(const KTDataModel::KTSubCategoryModel& pack);
// The cached preview of the picture at that place: "<index>.jpg".
std::string PreviewName(int index);
// The preview's address on the content delivery network; the high-resolution one on a
// high-resolution device (cached under the same name).
std::string PreviewUrl(std::string_view deliveryBase, const KTDataModel::KTSubCategoryModel& pack, bool hd,
                       int index);

// Whether the file holds exactly the whole number `version`. Text that is not a whole number,
// or a file that cannot be read, is no match.
bool IsVersionMatch(const platform::DataDir& dir, std::string_view versionFile, int version);

// The version rule, once per build of the strip: true when every preview must be fetched again
// (a version file is there and does not match). Otherwise the folder is made when missing and
// the pack's version is written, and the cache stays in use.
bool IsLoadFromServer(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack);
// Shortly after a build: an existing version file is brought up to the pack's version.
void RefreshVersionFile(const platform::DataDir& dir, const KTDataModel::KTSubCategoryModel& pack);

}  // namespace shop::page
