/*
 * Runs a job's main routine and gives the tools shared steps for reading tables, saving rows and
 * ending. The outcome leaves Running once, through Finish or Stop, and stays as first set. The
 * helper routines report failure through that outcome rather than a return value, so a routine
 * that awaits one has to check Stopped() before going on.
 */
#include "devtools/DevToolJob.h"

#include "devtools/CatalogueTables.h"
#include "platform/Log.h"

namespace devtools {

namespace {

// "Error FetchPromotions: code 100: ...", and "... reading images = code 100: ..." for a text that
// ends in its own sign.
std::string Joined(const std::string& text, const std::string& failure) {
    return text + (text.ends_with("= ") ? "" : ": ") + failure;
}

}  // namespace

using platform::backend::ParseObject;
using platform::backend::ParseQuery;

void DevToolJob::start() {
    main_ = startRoutine(Run());
}

void DevToolJob::Finish() {
    // After a Stop this does nothing, so a stopped job can't turn into a done one.
    if (outcome_ == Outcome::Running) outcome_ = Outcome::Done;
}

void DevToolJob::Stop(std::string reason) {
    if (outcome_ != Outcome::Running) return;
    // Logged before the move below, which empties the string.
    spdlog::error("{}", reason);
    stopReason_ = std::move(reason);
    outcome_ = Outcome::Stopped;
}

engine::Routine DevToolJob::ReadAllRows(ParseQuery query, std::string countError, std::string pageError,
                                        std::vector<ParseObject>* rows) {
    const std::string table = query.ClassName();
    auto counting = Backend().Count(query);
    while (!counting.IsDone()) co_await nextFrame();
    if (!counting.IsCompleted()) {
        Stop(Joined(countError, Failure(counting)) + " (counting " + table + ")");
        co_return;
    }
    const int total = counting.Result();
    // Rounds up: 2500 rows give (2500 + 999) / 1000 = 3 pages, 1000 give 1, and 0 give none, so an
    // empty table leaves the rows untouched and is no failure.
    const int pages = (total + tables::kPageRows - 1) / tables::kPageRows;
    // Without an order the backend hands rows out in its natural order, which moves a row to the
    // end when it is saved: pages read with a skip would then lose some rows and see others twice.
    query.OrderByAscending("createdAt").ThenByAscending("objectId").Limit(tables::kPageRows);
    for (int page = 0; page < pages; ++page) {
        // Page 0 skips nothing, page 1 skips 1000 rows, page 2 skips 2000.
        query.Skip(page * tables::kPageRows);
        auto finding = Backend().Find(query);
        while (!finding.IsDone()) co_await nextFrame();
        if (!finding.IsCompleted()) {
            Stop(Joined(pageError, Failure(finding)) + " (" + table + ", page " + std::to_string(page + 1) +
                 " of " + std::to_string(pages) + ")");
            co_return;
        }
        const auto& found = finding.Result();
        // Pages are appended as they arrive, so after a failed later page the vector holds the
        // earlier ones.
        rows->insert(rows->end(), found.begin(), found.end());
        if (pages > 1)
            spdlog::info("{}: page {} of {} read, {} rows so far", table, page + 1, pages, rows->size());
    }
}

engine::Routine DevToolJob::SaveOrStop(ParseObject row, std::string failure) {
    auto saving = Backend().Save(row);
    while (!saving.IsDone()) co_await nextFrame();
    if (!saving.IsCompleted()) Stop(failure + ": " + Failure(saving));
}

void DevToolJob::LogProgress(std::string_view what, std::size_t done, std::size_t total) {
    // With 250 rows this logs at 100, 200 and 250.
    if (done % kProgressEvery == 0 || done == total) spdlog::info("{}: {} of {}", what, done, total);
}

ParseObject DevToolJob::Reference(std::string_view table, const std::string& objectId) {
    return ParseObject::CreateWithoutData(std::string(table), objectId);
}

std::shared_ptr<KTDataModel::BackendRow> DevToolJob::RecordRow(const ParseObject& row) {
    return KTDataModel::BackendRow::FromRest(row.ToRest(), row.ClassName());
}

}  // namespace devtools
