#pragma once
// KTParseInitializer: sets the backend's addresses, application id and keys when the first scene
// is made, before anything talks to the backend, and then sets up the backend client with them.
// The production profile of the settings is the default; a server migration stored by the
// developer panel replaces it (KTServerMigration).
#include <string>

#include "engine/core/Component.h"

class KTParseInitializer : public engine::Component {
  public:
    // What the backend client is set up with.
    std::string serverAddress;
    std::string applicationId;
    std::string clientKey;
    // The server address and client key in use, as the developer panel reads them.
    std::string serverAddress1;
    std::string dotnetkey1;

  protected:
    void awake() override;
};
