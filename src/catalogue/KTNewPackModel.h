#pragma once
// A new-pack announcement of the catalogue ("OfferPacks"): the popup's title and text and the pack
// it announces. A plain record; the hub lists the enabled ones and the announcement popup shows
// them.
#include <string>

#include "platform/Json.h"

namespace KTDataModel {

struct KTNewPackModel {
    KTNewPackModel() = default;
    explicit KTNewPackModel(const platform::Json& record)
        : Id(platform::json::Text(record, "popupId")),
          Header(platform::json::Text(record, "header")),
          Message(platform::json::Text(record, "message")),
          PackId(platform::json::Text(record, "packId")),
          IsEnabled(platform::json::Flag(record, "isEnabled")) {}

    std::string Id;
    std::string Header;   // the popup's title
    std::string Message;  // the popup's text
    std::string PackId;   // the announced pack
    bool IsEnabled = false;
};

}  // namespace KTDataModel
