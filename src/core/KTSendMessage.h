#pragma once
// KTSendMessage: a scene button or an animation event that names its receiver as text. Invoke
// sends that message to its own object and every parent; a method nobody handles is no error.
#include <string>

#include "engine/core/Component.h"

class KTSendMessage : public engine::Component {
  public:
    std::string receiver;

    void Invoke();
};
