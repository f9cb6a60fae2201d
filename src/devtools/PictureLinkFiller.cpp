#include "devtools/PictureLinkFiller.h"

#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

using platform::backend::ParseObject;
using platform::backend::ParseQuery;
namespace column = tables::column;

engine::Routine PictureLinkFiller::ReadPicturesAndPackLinks() {
    std::vector<ParseObject> rows;
    auto readingPictures = ReadAllRows(ParseQuery(std::string(tables::kImages)),
                                       "Error returning count of images", "Error fetching images", &rows);
    co_await readingPictures;
    if (Stopped()) co_return;
    // Every picture is checked before the first link is saved, so a bad row costs no half run.
    for (const auto& row : rows) {
        auto pack = row.GetObject(column::kImageSubCategory);
        auto number = row.GetInt(column::kImageId);
        if (!pack || !number) {
            Stop("picture " + row.ObjectId() +
                 " cannot be linked: " + (!pack ? pack.message() : number.message()));
            co_return;
        }
        Picture picture;
        picture.row = row;
        picture.pack = *pack;
        picture.imageId = *number;
        pictures_.push_back(std::move(picture));
    }
    spdlog::info("Local Images List Count {}", pictures_.size());

    std::vector<ParseObject> packLinks;
    auto readingLinks =
        ReadAllRows(ParseQuery(std::string(tables::kPackLink)), "Error fetching subappcat list",
                    "Error fetching subappcat list", &packLinks);
    co_await readingLinks;
    if (Stopped()) co_return;
    for (const auto& link : packLinks) {
        auto pack = link.GetObject(column::kSubcategoryObjectId);
        if (!pack) {
            Stop("pack link " + link.ObjectId() + " is broken: " + pack.message());
            co_return;
        }
        // A link without the flag leaves its pack ordinary.
        if (auto premium = link.GetBool(column::kIsPremium); premium && *premium)
            premiumPacks_.insert(pack->ObjectId());
    }
}

void PictureLinkFiller::Missed(const Picture& picture, std::string_view why) {
    ++missed_;
    spdlog::error("picture {} (number {} of pack {}) got no link: {}", picture.row.ObjectId(),
                  picture.imageId, picture.pack.ObjectId(), why);
}

void PictureLinkFiller::Progress(std::size_t done, std::size_t total) const {
    LogProgress("pictures done", done, total);
}

void PictureLinkFiller::EndWalk(std::size_t linked) {
    spdlog::info("Done");
    if (missed_ > 0) {
        Stop(std::to_string(missed_) + " pictures got no link (" + std::to_string(linked) +
             " were linked); the lines above name them");
        return;
    }
    spdlog::info("{} pictures linked", linked);
    Finish();
}

}  // namespace devtools
