#pragma once
// What the search and the recommendations read of the rest of the game, asked afresh at every
// call: the catalogue is rebuilt and the player signs in while the game runs, and the weights may
// change with the configuration. An unset function reads as none.
#include <functional>
#include <string_view>

class KTConfigurationModel;

namespace KTDataModel {
class KTMetaDataModel;
class KTUserModel;
}  // namespace KTDataModel

struct SearchSources {
    // None until the start-up steps have built it.
    std::function<const KTDataModel::KTMetaDataModel*()> catalogue;
    // None when there is no player record (offline without a remembered player).
    std::function<const KTDataModel::KTUserModel*()> player;
    // None only in a game that has not read any configuration, which then reads the defaults.
    std::function<const KTConfigurationModel*()> configuration;
    // The analytics diagnostics event: type, message, parameter.
    std::function<void(std::string_view, std::string_view, std::string_view)> debugMessage;
};
