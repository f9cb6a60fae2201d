/*
 * Walks the pictures loaded by ReadPicturesAndPackLinks twice, first to count the ordinary ones
 * for the progress figure and then to save one link for each in turn. A picture that still cannot
 * be saved is recorded with Missed and the walk goes on to the next; EndWalk closes the run with
 * the number linked.
 */
#include "devtools/KTPackItemDumpScript.h"

#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

using platform::backend::ParseObject;
namespace column = tables::column;

engine::Routine KTPackItemDumpScript::Run() {
    spdlog::info("Invoking KTPackItemDumpScript");
    return PackItemDump();
}

engine::Routine KTPackItemDumpScript::PackItemDump() {
    auto readPicturesAndPackLinks = ReadPicturesAndPackLinks();
    co_await readPicturesAndPackLinks;
    if (Stopped()) co_return;

    std::size_t ordinary = 0;
    for (const auto& picture : pictures_)
        if (!IsPremium(picture)) ++ordinary;

    std::size_t done = 0;
    std::size_t linked = 0;
    for (const auto& picture : pictures_) {
        if (IsPremium(picture)) continue;
        ParseObject link(std::string(tables::kPackItem));
        link.Set(column::kSortOrderImage, picture.imageId);
        link.Set(column::kIsThumbnail, false);
        link.Set(column::kImageObjectId, picture.row);
        link.Set(column::kSubcategoryObjectId, picture.pack);
        auto saving = Backend().Save(link);
        while (!saving.IsDone()) co_await nextFrame();
        if (!saving.IsCompleted()) {
            spdlog::warn("error saving : retrying ({})", Failure(saving));
            // The same link object is sent again and saving is replaced, so the check below, and
            // the failure text, concern the second try.
            saving = Backend().Save(link);
            while (!saving.IsDone()) co_await nextFrame();
        }
        if (saving.IsCompleted()) {
            ++linked;
        } else {
            Missed(picture, "error saving: " + Failure(saving));
        }
        Progress(++done, ordinary);
    }
    EndWalk(linked);
}

}  // namespace devtools
