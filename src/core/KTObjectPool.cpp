/*
 * Makes hidden copies of one template, lends them from the front of a list and puts returned ones
 * at the back. GetObject and PoolObject run Prepare themselves, so they also work before start().
 * New and returned copies both pass through Park, which resets them before they wait.
 */
#include "core/KTObjectPool.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "platform/Log.h"

void KTObjectPool::start() {
    Prepare();
}

void KTObjectPool::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    objectPoolContainer = object().scene().createObject(kContainerName).handle();
    for (int i = 0; i < bufferSize; ++i) MakeCopy();
}

void KTObjectPool::MakeCopy() {
    engine::Object* copy = world().instantiate(templateName, objectPoolContainer.get());
    if (!copy) {
        spdlog::error("object pool on {}: no template \"{}\"", object().path(), templateName);
        return;
    }
    copy->setName(templateName);
    Park(*copy);
}

void KTObjectPool::Park(engine::Object& copy) {
    objectPool.push_back(copy.handle());
    // The parent changes before the reset, since a world position or rotation set earlier would
    // shift with the new parent.
    copy.setParent(objectPoolContainer.get(), engine::Keep::Local);
    engine::Transform& t = copy.transform();
    t.setWorldPosition(glm::vec3(0.0f));
    t.setWorldRotation(glm::quat(1, 0, 0, 0));
    t.setLocalScale(glm::vec3(1.0f));
    copy.setActive(false);
}

engine::Object* KTObjectPool::GetObject() {
    Prepare();
    // Copies destroyed with their holders while taken never come back; skip any that went.
    std::erase_if(objectPool, [](const engine::Handle<engine::Object>& h) { return !h; });
    // With the default 10 copies all taken, the eleventh call makes 5, hands out one and leaves 4
    // waiting. Null comes back when no copy could be made.
    if (objectPool.empty()) {
        for (int i = 0; i < kRefillCount; ++i) MakeCopy();
        if (objectPool.empty()) return nullptr;
    }
    engine::Object* taken = objectPool.front().get();
    objectPool.erase(objectPool.begin());
    taken->setActive(true);
    return taken;
}

void KTObjectPool::PoolObject(engine::Object* object) {
    if (!object || object->name() != templateName) return;
    Prepare();
    Park(*object);
}
