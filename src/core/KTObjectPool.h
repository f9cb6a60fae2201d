#pragma once
// KTObjectPool: hidden copies of one template object, so that long scrolling lists (the film
// strip's cells, the shop's rows and tiles) reuse their rows instead of making and destroying
// them. Screens take objects with GetObject and hand them back with PoolObject.
//
// Invariant: every waiting copy is hidden, a child of the container, at world position zero with
// no rotation and scale one, and carries exactly the template's name. Taken copies are not
// tracked; a copy whose name was changed is not taken back. A pool asked before its first frame
// makes its copies then.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Object;
}

class KTObjectPool : public engine::Component {
  public:
    static constexpr int kDefaultBufferSize = 10;
    // Made at once when the pool runs dry.
    static constexpr int kRefillCount = 5;
    static constexpr const char* kContainerName = "ObjectPoolContainer";

    // The registered template (World::registerTemplate) every copy is made from.
    std::string templateName;
    int bufferSize = kDefaultBufferSize;

    // Takes the first waiting copy and shows it; the caller parents and places it.
    engine::Object* GetObject();
    void PoolObject(engine::Object* object);

    std::size_t WaitingCount() const { return objectPool.size(); }
    engine::Object* Container() const { return objectPoolContainer.get(); }

  protected:
    void start() override;

  private:
    void Prepare();
    void MakeCopy();
    void Park(engine::Object& copy);

    std::vector<engine::Handle<engine::Object>> objectPool;
    engine::Handle<engine::Object> objectPoolContainer;
    bool prepared_ = false;
};
