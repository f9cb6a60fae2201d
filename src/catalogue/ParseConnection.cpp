/*
 * Turns a backend's connection values into JSON text and back. GetFromString and GetJSON spell the
 * same five keys, so a key renamed in only one of them makes that value read back empty.
 */
#include "catalogue/ParseConnection.h"

#include "platform/Json.h"
#include "platform/JsonWriter.h"

namespace KTNetworkPlugin {

namespace js = platform::json;

platform::Result<ParseConnection> ParseConnection::GetFromString(std::string_view text) {
    auto document = js::Parse(text);
    if (!document) return document.error();
    // Text such as [1] is valid JSON and passes the parse, yet has no keys to read, hence this
    // second check.
    if (!document->is_object()) {
        return platform::MakeError(platform::ErrorKind::Corrupt,
                                   "the connection record holds no JSON object");
    }
    return ParseConnection(js::Text(*document, "DotNetKey"), js::Text(*document, "ServerUrl"),
                           js::Text(*document, "APIUrl"), js::Text(*document, "AppId"),
                           js::Text(*document, "RestAPIKey"));
}

std::string ParseConnection::GetJSON(const ParseConnection& profile) {
    platform::Json node = platform::Json::object();
    node["DotNetKey"] = profile._dotNetKey;
    node["ServerUrl"] = profile._serverUrl;
    node["APIUrl"] = profile._apiUrl;
    node["AppId"] = profile._appId;
    node["RestAPIKey"] = profile._restApiKey;
    return js::WriteSaved(node);
}

}  // namespace KTNetworkPlugin
