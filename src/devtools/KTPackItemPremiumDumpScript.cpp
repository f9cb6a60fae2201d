/*
 * Checks the premium pictures first, then indexes all pictures by pack and number, and finally
 * saves a link for each premium picture that has a source row. Bad column values stop the run in
 * the first pass, before anything is saved. A source that is not found or a save that fails is
 * recorded with Missed and the walk goes on. The index holds pointers into pictures_, which must
 * not change during the walk.
 */
#include "devtools/KTPackItemPremiumDumpScript.h"

#include <map>
#include <utility>

#include "devtools/CatalogueTables.h"
#include "platform/DateTime.h"
#include "platform/Log.h"

namespace devtools {

using platform::DateTime;
using platform::backend::ParseObject;
namespace column = tables::column;

engine::Routine KTPackItemPremiumDumpScript::Run() {
    spdlog::info("Invoking KTPackItemPremiumDumpScript");
    return PackItemDump();
}

engine::Routine KTPackItemPremiumDumpScript::PackItemDump() {
    auto readPicturesAndPackLinks = ReadPicturesAndPackLinks();
    co_await readPicturesAndPackLinks;
    if (Stopped()) co_return;

    std::size_t premium = 0;
    for (const auto& picture : pictures_) {
        if (!IsPremium(picture)) continue;
        ++premium;
        // The source's pack and number, and the release date, are what make a premium link.
        auto sourcePack = picture.row.GetString(column::kPremiumSubCatId);
        auto sourceNumber = picture.row.GetInt(column::kOriginalImageId);
        if (!sourcePack || !sourceNumber) {
            Stop("premium picture " + picture.row.ObjectId() +
                 " cannot be linked: " + (!sourcePack ? sourcePack.message() : sourceNumber.message()));
            co_return;
        }
        // The date is optional: its absence is accepted, while a value that cannot be read as a
        // date stops the run.
        if (picture.row.Has(column::kAvailableDate)) {
            if (auto date = picture.row.GetDate(column::kAvailableDate); !date) {
                Stop("premium picture " + picture.row.ObjectId() + " cannot be linked: " + date.message());
                co_return;
            }
        }
    }

    // A source is the first picture, in creation order, with that pack and number, as a first-row
    // query would find it.
    std::map<std::pair<std::string, int>, const Picture*> sources;
    // emplace ignores a key that is present, so if the pictures at positions 4 and 9 share pack P
    // and number 3, the pair (P, 3) leads to position 4.
    for (const auto& candidate : pictures_)
        sources.emplace(std::make_pair(candidate.pack.ObjectId(), candidate.imageId), &candidate);

    std::size_t done = 0;
    std::size_t linked = 0;
    for (std::size_t position = 0; position < pictures_.size(); ++position) {
        const Picture& picture = pictures_[position];
        if (!IsPremium(picture)) continue;
        // Both values can be dereferenced because the first pass stopped on any premium row
        // lacking them.
        const std::string sourcePack = *picture.row.GetString(column::kPremiumSubCatId);
        const int sourceNumber = *picture.row.GetInt(column::kOriginalImageId);
        auto found = sources.find(std::make_pair(sourcePack, sourceNumber));
        if (found == sources.end()) {
            spdlog::error("Erro fetching premium duplicate : {}", position);
            Missed(picture, "no picture number " + std::to_string(sourceNumber) + " in pack " + sourcePack);
            Progress(++done, premium);
            continue;
        }

        ParseObject link(std::string(tables::kPackItem));
        link.Set(column::kSortOrderImage, picture.imageId);
        // The image is the source's row, while the sort order and pack are the premium picture's
        // own.
        link.Set(column::kImageObjectId, found->second->row);
        link.Set(column::kSubcategoryObjectId, Reference(tables::kSubCategory, picture.pack.ObjectId()));
        link.Set(column::kPremiumSubcategoryId, sourcePack);
        // A premium picture without a release date gets the greatest DateTime, so the column is
        // filled on each link.
        link.Set(column::kAvailableDate,
                 picture.row.GetDate(column::kAvailableDate).valueOr(DateTime::Max()));
        link.Set(column::kOriginalImageId, sourceNumber);
        auto saving = Backend().Save(link);
        while (!saving.IsDone()) co_await nextFrame();
        if (saving.IsCompleted()) {
            ++linked;
            spdlog::info("Posted");
        } else {
            Missed(picture, "error saving: " + Failure(saving));
        }
        Progress(++done, premium);
    }
    EndWalk(linked);
}

}  // namespace devtools
