#pragma once
// The game's settings file read into what a run is given: the three backend profiles, the shared
// account password, the cloud storage, the content delivery base and the services' ids. Its form
// is settings.example.toml. A file that cannot run the game (a required setting missing or empty,
// a value of the wrong type or form, a setting nobody knows, which is most often a misspelt one)
// is one clear error naming the file and the setting.
#include <string>
#include <string_view>

#include <toml++/toml.h>

#include "core/KTConstants.h"
#include "core/KTRunContext.h"
#include "platform/Result.h"

namespace app {

struct GameSettingsValues {
    KTServiceSettings services;
    KTBackendProfiles backends;
};

platform::Result<GameSettingsValues> ReadSettingsFile(const toml::table& file, std::string_view fileName);

}  // namespace app
