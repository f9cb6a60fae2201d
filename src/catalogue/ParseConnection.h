#pragma once
// The connection values of one backend: the client key, the server's base address, the base
// address of its cloud functions, the application id and the REST key. Its JSON form is what the
// developer panel stores as a server migration record; reading that record is where a damaged
// record must not cost the game its backend, so text that is no JSON object is an error and the
// caller keeps the values it had.
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace KTNetworkPlugin {

class ParseConnection {
  public:
    ParseConnection() = default;
    ParseConnection(std::string dotNetKey, std::string serverUrl, std::string apiUrl, std::string appId,
                    std::string restApiKey)
        : _dotNetKey(std::move(dotNetKey)),
          _serverUrl(std::move(serverUrl)),
          _apiUrl(std::move(apiUrl)),
          _appId(std::move(appId)),
          _restApiKey(std::move(restApiKey)) {}

    // A missing key reads as empty text; text that is no JSON object is an error (kind Corrupt).
    static platform::Result<ParseConnection> GetFromString(std::string_view text);
    // {"DotNetKey":..., "ServerUrl":..., "APIUrl":..., "AppId":..., "RestAPIKey":...}
    static std::string GetJSON(const ParseConnection& profile);

    const std::string& DotNetKey() const { return _dotNetKey; }
    const std::string& ServerUrl() const { return _serverUrl; }
    const std::string& APIUrl() const { return _apiUrl; }  // ServerUrl followed by "functions/"
    const std::string& AppId() const { return _appId; }
    const std::string& RestAPIKey() const { return _restApiKey; }
    void SetDotNetKey(std::string v) { _dotNetKey = std::move(v); }
    void SetServerUrl(std::string v) { _serverUrl = std::move(v); }
    void SetAPIUrl(std::string v) { _apiUrl = std::move(v); }
    void SetAppId(std::string v) { _appId = std::move(v); }
    void SetRestAPIKey(std::string v) { _restApiKey = std::move(v); }

    bool operator==(const ParseConnection&) const = default;

  private:
    std::string _dotNetKey;  // "na" where the backend needs none
    std::string _serverUrl;
    std::string _apiUrl;
    std::string _appId;
    std::string _restApiKey;
};

}  // namespace KTNetworkPlugin
