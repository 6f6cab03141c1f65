// A race under way allocates nothing per frame: this test program counts every operator new
// (AllocationCounter.h), and the race's frames are run on this thread, so its count is the one.
#include <gtest/gtest.h>
#include <cstdint>

#include "AllocationCounter.h"
#include "StoreKeys.h"
#include "game/RaceFixture.h"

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
        const uint64_t before = sim::threadAllocationCount();
        testsupport::runFrames(1);
        const uint64_t made = sim::threadAllocationCount() - before;
        allocations += made;
        framesAllocating += made ? 1 : 0;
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
