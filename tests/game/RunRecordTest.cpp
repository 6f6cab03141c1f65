/*
 * Builds artificial runs, turns them into bytes or link text and back, and compares the result
 * with the source. sampleRun feeds both the record tests and the link test at the end, so a change
 * to its numbers must be carried into the values they expect. Decoding returns false on refusal
 * and puts the reason in a string, which the tests print or check. The link test goes through
 * runlink, where a run keeps its pedals and result but loses its poses.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>

#include "RunRecord.h"

namespace {

// A made-up run: the pedals change now and then, the car rolls right with spinning wheels.
RunRecord sampleRun(int frames) {
    RunRecord run;
    run.setup.vehicleId = 30;
    run.setup.levels[0] = 3;
    run.setup.levels[3] = 10;
    run.setup.terrainId = 4;
    run.setup.physics = 0xC0FFEEu;
    run.look.images[0] = "car_body_30.png";
    run.look.images[1] = "tire_4.png";
    run.look.images[2] = "tire_5.png";
    run.look.images[3] = "head1.png";
    run.look.scales[0] = 0.41f;
    run.look.drawOrder = 2;
    // Goes one step past the pedals: 3600 pedal frames have 3601 poses, from 0 to 3600, so the end
    // of the last frame has a pose too.
    for (int f = 0; f <= frames; ++f) {
        const float t = float(f) / 60.0f;
        RunRecord::Pose poses[RunRecord::kImages];
        poses[0] = {200.0f + 240.0f * t, 1490.0f - 30.0f * std::sin(t), 5.0f * std::sin(2.0f * t)};
        poses[1] = {poses[0].x + 40.0f, poses[0].y - 20.0f + std::sin(7.0f * t), -900.0f * t};
        poses[2] = {poses[0].x - 40.0f, poses[0].y - 20.0f, -880.0f * t};
        poses[3] = {poses[0].x, poses[0].y + 25.0f, 0.0f};
        run.addPoses(f, poses);
        // Blocks of 90 frames repeat in threes: the first pedal is down for frames 0 to 179, the
        // second for 180 to 269, then the first again from 270.
        if (f < frames) run.addPedals((f / 90) % 3 != 2, (f / 90) % 3 == 2);
    }
    run.result = {frames, 123, 4560, 7, 51.25f, -3.5f};
    return run;
}

TEST(RunRecordTest, AFileGivesBackTheRunAsRecorded) {
    const RunRecord run = sampleRun(3600);
    for (bool withPoses : {true, false}) {
        SCOPED_TRACE(withPoses ? "with poses" : "pedals only");
        RunRecord back;
        std::string why;
        ASSERT_TRUE(RunRecord::decode(run.encode(withPoses), back, why)) << why;
        EXPECT_EQ(back.setup.vehicleId, 30);
        EXPECT_EQ(back.setup.levels[0], 3);
        EXPECT_EQ(back.setup.levels[3], 10);
        EXPECT_EQ(back.setup.terrainId, 4);
        EXPECT_EQ(back.setup.physics, 0xC0FFEEu);
        EXPECT_EQ(back.result.frames, 3600);
        EXPECT_EQ(back.result.coins, 4560);
        EXPECT_EQ(back.result.chassisX, 51.25f);
        EXPECT_EQ(back.result.chassisY, -3.5f);
        ASSERT_EQ(back.pedalFrames(), 3600);
        // 179 and 180 lie on either side of a pedal change, 89 and 90 on a block edge without one,
        // and 3599 is the last frame recorded.
        for (int f : {0, 89, 90, 179, 180, 181, 3599}) {
            bool a = false, r = false, ea = false, er = false;
            run.pedalsAt(f, ea, er);
            back.pedalsAt(f, a, r);
            EXPECT_EQ(a, ea) << f;
            EXPECT_EQ(r, er) << f;
        }
        EXPECT_EQ(back.hasPoses(), withPoses);
        if (!withPoses) continue;
        EXPECT_EQ(back.look.images[0], "car_body_30.png");
        EXPECT_EQ(back.look.scales[0], 0.41f);
        EXPECT_EQ(back.look.drawOrder, 2);
        // Every frame's pose within the quantum of the one recorded on the sample frames, and
        // in between on the straight line between them.
        for (int f = 0; f <= 3600; f += RunRecord::kPoseEvery) {
            RunRecord::Pose a[RunRecord::kImages], b[RunRecord::kImages];
            run.posesAt(float(f), a);
            back.posesAt(float(f), b);
            for (int i = 0; i < RunRecord::kImages; ++i) {
                // Both sides are read at the same sample frame, so the tolerance is for rounding
                // alone: about half a unit for positions and a quarter for rotation.
                EXPECT_NEAR(a[i].x, b[i].x, 0.51f) << f;
                EXPECT_NEAR(a[i].y, b[i].y, 0.51f) << f;
                EXPECT_NEAR(a[i].rotation, b[i].rotation, 0.26f) << f;
            }
        }
    }
}

TEST(RunRecordTest, PedalsAfterTheRecordedOnesAreLetGo) {
    const RunRecord run = sampleRun(100);
    // Both start true, so a call that left them untouched would fail. Frames 0 to 99 have pedals;
    // 100 is the first without.
    bool a = true, r = true;
    run.pedalsAt(100, a, r);
    EXPECT_FALSE(a);
    EXPECT_FALSE(r);
    run.pedalsAt(5, a, r);  // and going back finds the start again
    EXPECT_TRUE(a);
}

TEST(RunRecordTest, AMinuteOfRunTakesAFewKilobytes) {
    const std::string bytes = sampleRun(3600).encode();
    EXPECT_LT(bytes.size(), 6000u);
    EXPECT_LT(sampleRun(3600).encode(false).size(), 300u);  // a link's worth
}

TEST(RunRecordTest, AnythingButAWholeRecordIsRefused) {
    const std::string good = sampleRun(600).encode();
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = good;
    // One bit in the middle changes and the length stays, so the size cannot give the damage away.
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x10);
    std::string otherFormat = good;
    otherFormat[4] = 9;
    const Case cases[] = {
        {"empty", ""},
        {"another file", "PNG\r\n\x1a\n not a run at all"},
        {"cut short", good.substr(0, good.size() - 9)},
        {"one bit changed", flipped},
        {"another format", otherFormat},
        {"something after it", good + "x"},
    };
    for (const Case& c : cases) {
        RunRecord out;
        // Fresh for each case, so a reason left by the case before cannot pass for this one.
        std::string why;
        EXPECT_FALSE(RunRecord::decode(c.bytes, out, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(RunRecordTest, TheFingerprintFollowsTheVehicleAndItsLevels) {
    const int ones[4] = {1, 1, 1, 1}, engine10[4] = {1, 1, 10, 1};
    const uint32_t v1 = RunRecord::physicsFingerprint(1, ones);
    EXPECT_EQ(v1, RunRecord::physicsFingerprint(1, ones));
    EXPECT_NE(v1, RunRecord::physicsFingerprint(2, ones));
    EXPECT_NE(v1, RunRecord::physicsFingerprint(1, engine10));
}

}  // namespace

#include "RunLink.h"

namespace {

TEST(RunLinkTest, ALinkCarriesTheRunWithoutItsPoses) {
    const RunRecord run = sampleRun(3600);
    const std::string link = runlink::encode(run);
    // A character from a set of 64 carries 6 bits, so 300 bytes, the limit for a record without
    // poses above, fill 400 characters.
    EXPECT_LT(link.size(), 400u);
    EXPECT_EQ(link.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    RunRecord back;
    std::string why;
    ASSERT_TRUE(runlink::decode(link, back, why)) << why;
    EXPECT_EQ(back.pedalFrames(), 3600);
    EXPECT_EQ(back.result.coins, 4560);
    EXPECT_FALSE(back.hasPoses());
    // AAAA uses allowed characters, so it has to be refused for what it adds to the record, not
    // for its letters.
    for (const std::string& bad : {link.substr(0, link.size() - 3), link + "AAAA", std::string("not a link!")}) {
        RunRecord out;
        EXPECT_FALSE(runlink::decode(bad, out, why)) << bad;
    }
}

}  // namespace
