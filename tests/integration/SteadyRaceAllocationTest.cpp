// A race under way allocates nothing per frame: this test program replaces the global operator
// new with one that counts the calls made on the thread that asks for counting.
#include <gtest/gtest.h>
#include <cstdlib>
#include <new>

#include "StoreKeys.h"
#include "game/RaceFixture.h"

namespace {
thread_local bool t_counting = false;
thread_local unsigned long long t_news = 0;

void* counted(std::size_t size) {
    if (t_counting) ++t_news;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// Vehicle 30 on terrain 1 with the accelerator held: after ten seconds every frame lays track,
// moves the distance figure, takes coins and fuel cans and lays them again further on.
TEST(SteadyRaceAllocationTest, FramesOfARaceUnderWayAllocateNothing) {
    testsupport::startHeadless();
    racefixture::storeInt(storekeys::selectedCar(), 30);
    TestRace* race = racefixture::startRace(1);
    ASSERT_NE(race, nullptr);
    testsupport::view()->touchBegan(1, engine::Vec2(400, 40));  // the accelerator
    for (int frame = 1; frame < 600; ++frame) {
        race->getCar()->refilFuel();
        testsupport::runFrames(1);
    }
    const int coinsBefore = race->getNewCoins();
    const unsigned rendersBefore = race->getHud()->getMetersLabel()->getRenderCount();
    const float xBefore = race->getCar()->getBody()->GetPosition().x;

    unsigned long long allocations = 0;
    int framesAllocating = 0;
    for (int frame = 600; frame < 1800; ++frame) {
        race->getCar()->refilFuel();
        t_news = 0;
        t_counting = true;
        testsupport::runFrames(1);
        t_counting = false;
        allocations += t_news;
        framesAllocating += t_news ? 1 : 0;
    }
    EXPECT_FALSE(race->isGameOver());
    // The stretch did what a race does: the car drove on, coins were taken, the figure changed.
    EXPECT_GT(race->getCar()->getBody()->GetPosition().x - xBefore, 100.0f);
    EXPECT_GT(race->getNewCoins(), coinsBefore);
    EXPECT_GT(race->getHud()->getMetersLabel()->getRenderCount(), rendersBefore + 10);
    EXPECT_EQ(allocations, 0u) << "in " << framesAllocating << " of 1200 frames";
    testsupport::stopHeadless();
}

}  // namespace
