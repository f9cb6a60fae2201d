// The object pool: copies made up front and in fives when it runs dry, handed out in the order
// they came back, and nothing taken back that is not a copy.
#include <gtest/gtest.h>

#include "core/KTObjectPool.h"
#include "engine/core/World.h"

namespace {

class ObjectPool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The builder adds nothing, so a copy is a bare object that the pool can be recognised by
        // only through its name.
        world.registerTemplate("Cell", [](engine::Object&) {});
        scene = &world.createScene("Menu");
    }
    KTObjectPool& Pool(int size) {
        auto& pool = scene->createObject("Pool").add<KTObjectPool>();
        pool.templateName = "Cell";
        pool.bufferSize = size;
        // The copies are not made when the component is added but once the world steps, so the
        // template name and buffer size must be set before this line.
        world.step(0.016f);
        return pool;
    }
    engine::World world;
    engine::Scene* scene = nullptr;
};

TEST_F(ObjectPool, TheEleventhTakeMakesFiveMore) {
    KTObjectPool& pool = Pool(KTObjectPool::kDefaultBufferSize);
    ASSERT_EQ(pool.WaitingCount(), 10u);
    for (std::size_t i = 0; i < pool.Container()->childCount(); ++i) {
        engine::Object& copy = pool.Container()->child(i);
        EXPECT_FALSE(copy.activeSelf());
        EXPECT_EQ(copy.name(), "Cell");
    }
    std::vector<engine::Object*> taken;
    for (int i = 0; i < 11; ++i) taken.push_back(pool.GetObject());
    // Ten takes empty the pool. The eleventh makes five more and hands out one of them, which
    // leaves 4.
    EXPECT_EQ(pool.WaitingCount(), 4u);
    EXPECT_TRUE(taken.back()->activeSelf());
    EXPECT_NE(taken.back(), taken.front());
}

TEST_F(ObjectPool, AnEmptyPoolMakesFiveOnFirstUse) {
    KTObjectPool& pool = Pool(0);
    EXPECT_EQ(pool.WaitingCount(), 0u);
    ASSERT_NE(pool.GetObject(), nullptr);
    EXPECT_EQ(pool.WaitingCount(), 4u);
}

TEST_F(ObjectPool, ReturnedCopiesWaitBehindTheOthersAndStrangersStayOut) {
    KTObjectPool& pool = Pool(2);
    engine::Object* first = pool.GetObject();
    engine::Object& row = scene->createObject("Row");
    // The copy is moved, scaled and put under another parent, so that PoolObject has all three to
    // undo.
    first->setParent(&row);
    first->transform().setLocalPosition({5, 6, 7});
    first->transform().setLocalScale({2, 2, 2});
    pool.PoolObject(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), pool.Container());
    EXPECT_EQ(first->transform().worldPosition(), glm::vec3(0));
    EXPECT_EQ(first->transform().localScale(), glm::vec3(1));

    engine::Object* second = pool.GetObject();
    EXPECT_NE(second, first);
    // With two copies, the returned one queues behind the one still waiting: the order is second,
    // then first.
    EXPECT_EQ(pool.GetObject(), first);

    // The name is what marks an object as a copy. Once renamed, it is refused: it stays active and
    // is not counted as waiting.
    second->setName("Renamed");
    pool.PoolObject(second);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(pool.WaitingCount(), 0u);
}

}  // namespace
