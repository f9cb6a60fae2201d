#pragma once
// The common ground of the developer tools: a component that does one whole job when its scene
// starts, waits for every backend task by polling it once a frame, and ends either done or stopped
// with a reason. It is responsible for how a tool ends: a failed read, a failed save that cannot
// be passed over, a row without a column the job needs or an unreadable input stops the job at
// once, names what stopped it in the log and keeps it for the exit status, so that a run that
// says it is done did the whole job. Output written before a stop stays as it was.
//
// It also reads whole tables: every page, in a stable order (creation time, then id), so that rows
// neither go missing nor come twice between one page and the next.
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/BackendRow.h"
#include "devtools/ToolServices.h"
#include "engine/core/Component.h"
#include "platform/HttpClient.h"
#include "platform/backend/ParseObject.h"
#include "platform/backend/ParseQuery.h"
#include "platform/backend/ParseTask.h"

namespace devtools {

class DevToolJob : public engine::Component {
  public:
    enum class Outcome { Running, Done, Stopped };

    // Set before the first frame; the services outlive the tool.
    void Use(const ToolServices& services) { services_ = &services; }

    Outcome outcome() const { return outcome_; }
    bool Running() const { return outcome_ == Outcome::Running; }
    // Why the job stopped; empty while it runs or when it was done.
    const std::string& StopReason() const { return stopReason_; }
    // False once the job's routine has ended, however it ended: a routine cut short by an
    // exception leaves the job neither done nor stopped, and the runner must not wait for it.
    bool Alive() const { return isRoutineRunning(main_); }

  protected:
    // The whole job, started when the scene starts.
    virtual engine::Routine Run() = 0;
    void start() final;

    const ToolServices& Services() const { return *services_; }
    platform::backend::ParseClient& Backend() const { return *services_->backend; }

    void Finish();
    // Logs the reason as an error and ends the job; later calls keep the first reason.
    void Stop(std::string reason);
    bool Stopped() const { return outcome_ == Outcome::Stopped; }

    // Tasks are waited for a frame at a time: while (!task.IsDone()) co_await nextFrame(). A
    // routine awaits other routines through named locals, never temporaries: g++ 12 destroys a
    // temporary of a co_await expression at the wrong time.

    // Every row of the query's table that matches it, appended to `rows`: counts them, then reads
    // them page after page. A failed count stops the job with `countError`, a failed page with
    // `pageError`; either is followed by what the backend said.
    engine::Routine ReadAllRows(platform::backend::ParseQuery query, std::string countError,
                                std::string pageError, std::vector<platform::backend::ParseObject>* rows);

    // Saves one row the job cannot go on without: a failed save stops the job with `failure`,
    // followed by what the backend said. Rows saved before stay.
    engine::Routine SaveOrStop(platform::backend::ParseObject row, std::string failure);
    // A progress line for a long walk, "what: done of total", every kProgressEvery rows and at
    // the last, so a run of thousands of rows says how far it is without a line a row.
    static void LogProgress(std::string_view what, std::size_t done, std::size_t total);
    static constexpr std::size_t kProgressEvery = 100;

    // A pointer to a row known only by its table and id.
    static platform::backend::ParseObject Reference(std::string_view table, const std::string& objectId);
    // A row as the catalogue records read it.
    static std::shared_ptr<KTDataModel::BackendRow> RecordRow(const platform::backend::ParseObject& row);

  private:
    const ToolServices* services_ = nullptr;
    engine::RoutineId main_;
    Outcome outcome_ = Outcome::Running;
    std::string stopReason_;
};

// What a task that did not complete says, for a log line: "code 100: could not connect ...".
template <class T>
std::string Failure(const platform::backend::Task<T>& task) {
    if (task.IsFaulted()) return "code " + std::to_string(task.Error().code) + ": " + task.Error().message;
    return "cancelled";
}

}  // namespace devtools
