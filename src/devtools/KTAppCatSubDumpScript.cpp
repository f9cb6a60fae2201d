/*
 * Reads the category links and then the packs into memory, and saves one pack link at a time,
 * joining a pack to the first category link whose category matches. The first problem met, in a
 * read, a pack or a save, goes through Stop and ends the routine, while links already saved
 * remain. Finish is reached once each pack has its link, or at once when there are no packs.
 */
#include "devtools/KTAppCatSubDumpScript.h"

#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

using platform::backend::ParseObject;
using platform::backend::ParseQuery;
namespace column = tables::column;

engine::Routine KTAppCatSubDumpScript::Run() {
    spdlog::info("Invoking KTAppCatSubDumpScript");
    return AppCatSubDump();
}

engine::Routine KTAppCatSubDumpScript::AppCatSubDump() {
    std::vector<ParseObject> categoryLinks;
    auto readingLinks = ReadAllRows(ParseQuery(std::string(tables::kApplicationCategory)),
                                    "Error reading Application_Category table",
                                    "Error reading Application_Category table", &categoryLinks);
    co_await readingLinks;
    if (Stopped()) co_return;
    // Every link must say its category before any pack is linked, so a bad link costs no half run.
    std::vector<std::string> linkCategory;
    // linkCategory runs parallel to categoryLinks: entry i holds the category id of link i, which
    // the search below relies on.
    for (const auto& link : categoryLinks) {
        auto category = link.GetObject(column::kCategoryObjectId);
        if (!category) {
            Stop("category link " + link.ObjectId() + " cannot take packs: " + category.message());
            co_return;
        }
        linkCategory.push_back(category->ObjectId());
    }

    std::vector<ParseObject> packs;
    auto readingPacks = ReadAllRows(ParseQuery(std::string(tables::kSubCategory)),
                                    "Error read Subcategory Table", "Error read Subcategory Table", &packs);
    co_await readingPacks;
    if (Stopped()) co_return;
    if (packs.empty()) spdlog::warn("the SubCategory table is empty: no pack link to make");

    std::size_t saved = 0;
    for (const auto& pack : packs) {
        const std::string id = pack.ObjectId();
        // Checked before the link is built because the flag is copied further down by
        // dereferencing Raw.
        if (!pack.Has(column::kIsNew)) {
            Stop("pack " + id + " cannot be linked: it has no column \"isNew\"");
            co_return;
        }
        auto category = pack.GetObject(column::kCategoryType);
        if (!category) {
            Stop("pack " + id + " cannot be linked: " + category.message());
            co_return;
        }
        // With link categories A, B, A, a pack of category A stops at 0 and one of category C runs
        // to 3, the list's size, which means not found.
        std::size_t at = 0;
        while (at < categoryLinks.size() && linkCategory[at] != category->ObjectId()) ++at;
        if (at == categoryLinks.size()) {
            Stop("pack " + id + " cannot be linked: its category " + category->ObjectId() +
                 " has no category link (link the categories first)");
            co_return;
        }

        ParseObject link(std::string(tables::kPackLink));
        // A column the pack lacks is left out of the link rather than written empty.
        for (const auto& copy : tables::kPackLinkCopies)
            if (pack.Has(copy.from)) link.SetRest(copy.to, *pack.Raw(copy.from));
        link.SetRest(column::kIsNew, *pack.Raw(column::kIsNew));
        link.Set(column::kAppCategoryObjectId, categoryLinks[at]);
        link.Set(column::kSubcategoryObjectId, pack);
        auto saving = SaveOrStop(link, "Error saving Subcategory_Application_Category row: pack " + id);
        co_await saving;
        if (Stopped()) co_return;
        LogProgress("pack links saved", ++saved, packs.size());
        if (saved == packs.size()) spdlog::info("Done");
    }
    Finish();
}

}  // namespace devtools
