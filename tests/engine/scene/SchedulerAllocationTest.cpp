// The scheduler's walk over its callbacks allocates nothing once it is under way: this test
// program counts every operator new (AllocationCounter.h).
#include <gtest/gtest.h>
#include "AllocationCounter.h"
#include "support/EngineTestUtil.h"
#include "engine/scene/FrameServices.h"
#include "support/SceneFrame.h"
#include "engine/scene/Scheduler.h"

using enginetest::ProbeNode;
using enginetest::RunningScene;

TEST(SchedulerAllocationTest, AFrameOfUpdatesAndTimersAllocatesNothing) {
    {
        testsupport::SceneFrame frames;  // the frame services, fresh
        RunningScene scene;
        engine::Scheduler* scheduler = engine::FrameServices::current().getScheduler();
        int fired = 0;
        for (int i = 0; i < 5; ++i) {
            ProbeNode* node = ProbeNode::create("node", nullptr);
            scene->addChild(node);
            node->scheduleUpdate();
            // Keys longer than a short string's inline room, and a callback too big for
            // std::function's own: both would be copied onto the heap by a naive walk.
            const char big[64] = {};
            scheduler->schedule([&fired, big](float) { fired += 1 + big[0]; }, node, 0,
                                "a timer key of some length " + std::to_string(i));
            scheduler->schedule([&fired](float) { ++fired; }, node, 0.5f, "every half second, key " + std::to_string(i));
        }
        for (int i = 0; i < 10; ++i) scheduler->update(1.0f / 60);  // the walk's own room grows here
        const uint64_t before = sim::allocationCount();
        for (int i = 0; i < 120; ++i) scheduler->update(1.0f / 60);
        EXPECT_EQ(sim::allocationCount() - before, 0u);
        EXPECT_EQ(fired, 5 * 130 + 5 * 4);  // every frame, and every 30 frames
    }
}
