#pragma once
// What the two tag uploaders share: the sheet read whole from the developer machine, and the save
// of one row whose tags were filled. Neither uploader ever overwrites tags a row has already, so a
// second run is harmless. A save that fails is logged and the walk goes on (the row keeps its old
// tags), but the run then ends stopped, naming how many rows kept them.
#include <optional>
#include <string>
#include <vector>

#include "devtools/DevToolJob.h"
#include "platform/Json.h"
#include "platform/Result.h"

namespace devtools {

class TagUploader : public DevToolJob {
  public:
    // A sheet is a few hundred kilobytes of JSON; anything past this is no sheet.
    static constexpr std::size_t kMaxSheetBytes = 64u << 20;

    // The sheet's root object, or the reason it cannot be one.
    static platform::Result<platform::Json> ReadSheetFile(const std::string& path);

    // An entry's "Tags" list, each tag cleaned; none when the entry has no list.
    static std::optional<std::vector<std::string>> SheetTags(const platform::Json& entry);

  protected:
    // The sheet at that path, or none once the job has stopped with the reason.
    std::optional<platform::Json> LoadSheet(const std::string& path);
    // Every "SubCategory" row, appended to `packs`; a failed read stops the job.
    engine::Routine ReadAllPacks(std::vector<platform::backend::ParseObject>* packs);
    // Gives the row those tags and saves it, unless it has tags already.
    engine::Routine FillTags(platform::backend::ParseObject row, std::vector<std::string> tags);
    engine::Routine SaveCall(platform::backend::ParseObject row);
    // Logs " Completed ", then finishes, or stops when a save failed.
    void EndWalk();

    std::size_t saved_ = 0;

  private:
    std::size_t failed_ = 0;
};

}  // namespace devtools
