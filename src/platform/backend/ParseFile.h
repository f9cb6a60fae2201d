#pragma once
// A file column's value: the stored file's name and the address it is fetched from.
#include <string>

#include "platform/Json.h"

namespace platform::backend {

struct ParseFile {
    std::string name;
    std::string url;

    bool IsValid() const { return !name.empty(); }
    Json ToRest() const { return Json{{"__type", "File"}, {"name", name}, {"url", url}}; }
};

}  // namespace platform::backend
