#include "catalogue/PackFolderName.h"

namespace KTDataModel {

bool IsSafePackFolderName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // A NUL would cut the name short wherever it meets the system.
    if (name.find('\0') != std::string_view::npos) return false;
    bool namesSomething = false;
    while (!name.empty()) {
        std::size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        if (part == "..") return false;
        if (!part.empty() && part != ".") namesSomething = true;
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return namesSomething;
}

}  // namespace KTDataModel
