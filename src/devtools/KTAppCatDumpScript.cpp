/*
 * Creates one link row for each category, tying it to a single application. It fetches the
 * application, reads the whole category table into memory, then saves the links one after another,
 * waiting for each save before starting the next. The first failure ends the job, and links saved
 * before it stay in the backend.
 */
#include "devtools/KTAppCatDumpScript.h"

#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

using platform::backend::ParseObject;
using platform::backend::ParseQuery;
namespace column = tables::column;

engine::Routine KTAppCatDumpScript::Run() {
    spdlog::info("Invoking AppCatDump ....");
    return AppCatDump();
}

engine::Routine KTAppCatDumpScript::AppCatDump() {
    // The query sets no filter or order, so the backend decides which application row comes first.
    auto first = Backend().First(ParseQuery(std::string(tables::kApplication)));
    while (!first.IsDone()) co_await nextFrame();
    if (!first.IsCompleted()) {
        Stop("Error fetching AppId: " + Failure(first));
        co_return;
    }
    const ParseObject application = first.Result();
    spdlog::info("linking every category to application {}", application.ObjectId());

    std::vector<ParseObject> categories;
    auto reading = ReadAllRows(ParseQuery(std::string(tables::kCategory)), "Error fetching categories",
                               "Error fetching categories", &categories);
    co_await reading;
    if (Stopped()) co_return;
    // Only a warning: the loop below then runs zero times and the job finishes as done.
    if (categories.empty()) spdlog::warn("the Category table is empty: no category link to make");

    std::size_t saved = 0;
    for (const auto& category : categories) {
        // The sort order is required, as it is copied into the link; a category without a readable
        // one stops the job.
        auto order = category.GetInt(column::kSortOrder);
        if (!order) {
            Stop("category " + category.ObjectId() + " cannot be linked: " + order.message());
            co_return;
        }
        ParseObject link(std::string(tables::kApplicationCategory));
        link.Set(column::kAppObjectId, application);
        link.Set(column::kCategoryObjectId, category);
        link.Set(column::kSortOrderCategory, *order);
        auto saving = SaveOrStop(link, "Error saving record: category " + category.ObjectId());
        co_await saving;
        // SaveOrStop ends only its own routine on failure, so without this check the loop would go
        // on saving.
        if (Stopped()) co_return;
        LogProgress("category links saved", ++saved, categories.size());
        if (saved == categories.size()) spdlog::info("Done");
    }
    Finish();
}

}  // namespace devtools
