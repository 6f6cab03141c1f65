#include <cmath>

#include "GroundFixture.h"

namespace {

// The height function written out on its own, to check the terrain's wiring of k0 ... k6.
float referenceHeight(const float* k, float x) {
    return k[0] * std::cos(x / 1000.0f + k[1] * std::cos(x / 100.0f) + k[2] * std::cos(x / 15.0f) +
                           k[3] * std::cos(x / 10.0f) + k[4] * std::cos(x / 5.0f) + k[5] * std::cos(x) +
                           k[6] * std::cos(5.0f * x));
}

}  // namespace

struct CreationCase {
    int style;
    int seed;
    float k[7];
};

class GroundCreation : public GroundTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(GroundCreation, DrawsTheStyleCoefficientsAndLaysFortyEightPoints) {
    const CreationCase& c = GetParam();
    build(c.style, false, c.seed);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(ground->getCoeffs()[i], c.k[i]) << "k" << i;

    const auto& points = ground->getPoints();
    ASSERT_EQ(points.size(), 48u);
    for (int i = 0; i < 48; ++i) {
        EXPECT_EQ(points[i].x, 24.0f * i);
        EXPECT_FLOAT_EQ(points[i].y, 24.0f * referenceHeight(c.k, float(i)) + 192.0f + 1200.0f);
    }
    EXPECT_EQ(ground->getCurrentX(), 48.0f);
    EXPECT_EQ(ground->getCurrentHeight(), referenceHeight(c.k, 48.0f));
    EXPECT_EQ(ground->getBaseOffset(), -50.0f);
    EXPECT_EQ(ground->getBaseOffsetDrawn(), -1200.0f);
    EXPECT_EQ(ground->getRingIndex(), 47);
    EXPECT_EQ(log.pointCount, 48u);

    // The first edges lie on the points: body at 8 m, base 50 m.
    b2Body* body = ground->getGroundBody();
    EXPECT_EQ(body->GetType(), b2_staticBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(0.0f, 8.0f));
    for (int i = 0; i < 48; ++i) {
        auto* edge = static_cast<b2EdgeShape*>(ground->getEdgeFixture(i)->GetShape());
        EXPECT_EQ(edge->m_vertex1.x, float(i));
        EXPECT_FLOAT_EQ(24.0f * edge->m_vertex1.y + 192.0f, points[i].y);
        EXPECT_FLOAT_EQ(edge->m_vertex2.y, 50.0f + referenceHeight(c.k, float(i + 1)));
    }
}

// Seed 5 draws 1222621274, 554244747, 695785320, 2089129857; seed 100 starts 829870797.
INSTANTIATE_TEST_SUITE_P(Styles, GroundCreation,
                         ::testing::Values(CreationCase{0, 5, {3, 1, 1, 1, 0, 0, 0}},
                                           CreationCase{1, 5, {1, 0, 0, 0, 2, 0, 0}},
                                           CreationCase{2, 5, {1, 0, 0, 0, 2, 0, 0}},
                                           CreationCase{3, 100, {2, 0, 0, 0, 2, 0, 0}}));

TEST_F(GroundTest, FirstGeneratedPointIsXFortyEightAndReplacesTheOldest) {
    build(0);
    frame();
    const auto& points = ground->getPoints();
    ASSERT_EQ(points.size(), 48u);
    EXPECT_EQ(points.front().x, 24.0f);
    EXPECT_EQ(points.back().x, 48.0f * 24.0f);
    EXPECT_EQ(log.events.back().type, "coin");  // x = 49 gets the first coin
    EXPECT_EQ(log.ofType("point").back().x, 48.0f);
    EXPECT_EQ(ground->getCurrentX(), 49.0f);
    EXPECT_EQ(ground->getRingIndex(), 0);
}

TEST_F(GroundTest, GeneratesOnlyWhileTheNewestPointIsWithin500PointsAndOnePerFrame) {
    build(0);
    const float newest = ground->getPoints().back().x;  // 1128
    // 500 - P must reach the newest point's x.
    ground->setPosition(500.0f - newest + 1.0f, 0.0f);
    ground->update(0);
    EXPECT_EQ(ground->getCurrentX(), 48.0f);
    ground->setPosition(500.0f - newest, 0.0f);
    ground->update(0);
    EXPECT_EQ(ground->getCurrentX(), 49.0f);
    // Far behind: still one point per frame.
    ground->setPosition(-100000.0f, 0.0f);
    ground->update(0);
    ground->update(0);
    EXPECT_EQ(ground->getCurrentX(), 51.0f);
}

class GroundRedrawContinuity : public GroundTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroundRedrawContinuity, CoefficientsChangeWithoutAHeightJump) {
    build(GetParam());
    // The re-draws come at x = 89 and 130; predict the heights there with the old coefficients.
    for (int redraw = 0; redraw < 2; ++redraw) {
        const float at = 89.0f + 41.0f * redraw;
        while (ground->getCurrentX() < at - 1.0f) frame();
        const float predicted = 24.0f * ground->heightAt(at) + 192.0f - ground->getBaseOffsetDrawn();
        const float predictedPhysics = ground->heightAt(at) - ground->getBaseOffset();
        frame();  // generates x = at - 1, then re-draws
        ASSERT_EQ(log.ofType("redraw").size(), size_t(redraw + 1));
        EXPECT_EQ(log.ofType("redraw").back().x, at);
        EXPECT_EQ(ground->getPointsSinceRedraw(), 0);
        frame();  // generates x = at with the new coefficients
        EXPECT_NEAR(log.ofType("point").back().y, predicted, 1e-5f * std::fabs(predicted) + 1e-3f);
        // The edge of x = at starts where the old profile would have put it.
        auto* edge = static_cast<b2EdgeShape*>(ground->getEdgeFixture(ground->getRingIndex())->GetShape());
        EXPECT_EQ(edge->m_vertex1.x, at);
        EXPECT_NEAR(edge->m_vertex1.y, predictedPhysics, 1e-5f * std::fabs(predictedPhysics) + 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, GroundRedrawContinuity, ::testing::Values(0, 1, 2, 3));

TEST_F(GroundTest, RedrawsFallAt89AndEvery41PointsAfter) {
    build(0);
    generatePoints(41 * 12);
    auto redraws = log.ofType("redraw");
    ASSERT_GE(redraws.size(), 11u);
    for (size_t i = 0; i < redraws.size(); ++i) EXPECT_EQ(redraws[i].x, 89.0f + 41.0f * i);
}

TEST_F(GroundTest, OrdinaryEdgesFormOneChainWithTheNewestPoints) {
    build(0);
    generatePoints(48);  // before the first bridge test at x = 98
    for (int i = 0; i < 48; ++i) {
        auto* edge = static_cast<b2EdgeShape*>(ground->getEdgeFixture(i)->GetShape());
        // Slot i now holds the edge of x = 48 + i, drawn where the point lies.
        EXPECT_EQ(edge->m_vertex1.x, 48.0f + i);
        EXPECT_EQ(edge->m_vertex2.x, 49.0f + i);
        EXPECT_NEAR(24.0f * edge->m_vertex1.y + 192.0f, ground->getPoints()[i].y, 0.01f);
        if (i > 0) {
            auto* before = static_cast<b2EdgeShape*>(ground->getEdgeFixture(i - 1)->GetShape());
            EXPECT_NEAR(before->m_vertex2.y, edge->m_vertex1.y, 1e-4f);
        }
    }
}

TEST_F(GroundTest, FirstBridgeTestComesAtX98) {
    build(0);
    generatePoints(50);
    EXPECT_EQ(ground->getCurrentX(), 98.0f);
    EXPECT_EQ(ground->getBridgeCountdown(), 0);
    EXPECT_FALSE(ground->isBridgeDecided());
    const size_t before = log.pointCount;
    frame();
    if (ground->isBridgeAllowed()) {
        EXPECT_TRUE(ground->isBridgeDecided());
        EXPECT_EQ(log.pointCount, before + 1);
        EXPECT_EQ(ground->getBridgeStep(), 1);
    } else {
        // No bridge fits: a new countdown and length at once, and no point in this frame.
        EXPECT_EQ(log.pointCount, before);
        EXPECT_GE(ground->getBridgeCountdown(), 50);
        EXPECT_LE(ground->getBridgeCountdown(), 100);
        EXPECT_GE(ground->getBridgeLength(), 15);
        EXPECT_LE(ground->getBridgeLength(), 22);
        EXPECT_FALSE(ground->isBridgeDecided());
    }
}

TEST_F(GroundTest, FlatTrackBuildsTheFirstBridgeSectionOf18Points) {
    build(9);  // no coefficients: every bridge test passes
    generatePoints(50);
    frame();
    EXPECT_TRUE(ground->isBridgeAllowed());
    auto bridges = log.ofType("bridge");
    ASSERT_EQ(bridges.size(), 1u);
    EXPECT_EQ(bridges[0].x, 99.0f);
    EXPECT_EQ(bridges[0].y, 58.0f);  // surface 50 m above the body, body 8 m up
    EXPECT_EQ(bridges[0].n, 17);
    generatePoints(17);
    EXPECT_EQ(ground->getCurrentX(), 116.0f);
    EXPECT_EQ(ground->getBridgeStep(), 18);
    // The section is complete: the next frame draws a countdown and a length, no point.
    const size_t before = log.pointCount;
    frame();
    EXPECT_EQ(log.pointCount, before);
    EXPECT_EQ(ground->getBridgeStep(), 0);
    EXPECT_GE(ground->getBridgeCountdown(), 50);
    EXPECT_LE(ground->getBridgeCountdown(), 100);
    EXPECT_TRUE(ground->hasBridge());
}

class GroundPit : public GroundTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroundPit, SinksByCubesToA343PointBottomAndClimbsBack) {
    const int L = GetParam();
    build(9);  // flat: the undisturbed drawn height is 192 + 1200 everywhere
    const float x0 = ground->getCurrentX();
    std::vector<int> expected = {0, 1, 8, 27, 64, 125, 216};
    for (int k = 8; k <= L - 7; ++k) expected.push_back(343);
    for (int depth : {343, 216, 125, 64, 27, 8, 1}) expected.push_back(depth);
    ASSERT_EQ(expected.size(), size_t(L));

    for (int k = 1; k <= L; ++k) {
        ground->generate(true, L);
        EXPECT_EQ(ground->getPoints().back().x, 24.0f * (x0 + k - 1));
        EXPECT_EQ(1392.0f - ground->getPoints().back().y, float(expected[k - 1])) << "k = " << k;
    }
    // Exactly one bridge, built at the first point with L - 1 planks.
    ASSERT_EQ(log.ofType("bridge").size(), 1u);
    EXPECT_EQ(log.ofType("bridge")[0].n, L - 1);
    EXPECT_EQ(ground->getBridgeBodies().size(), size_t(L - 1));
    EXPECT_EQ(ground->getPitDepthStep(), 0);
    // The point after the section is undisturbed again.
    ground->generate(false, 25);
    EXPECT_EQ(ground->getPoints().back().y, 1392.0f);
}

INSTANTIATE_TEST_SUITE_P(Lengths, GroundPit, ::testing::Values(15, 18, 22));

TEST_F(GroundTest, PitEdgesFollowTheDrawnWalls) {
    const int L = 18;
    build(9);  // flat: y(x) = 50 m everywhere
    const float x0 = ground->getCurrentX();
    for (int k = 1; k <= L; ++k) {
        ground->generate(true, L);
        const float x = x0 + k - 1;
        auto* edge = static_cast<b2EdgeShape*>(ground->getEdgeFixture(ground->getRingIndex())->GetShape());
        SCOPED_TRACE(k);
        EXPECT_EQ(ground->getEdgeFixture(ground->getRingIndex())->GetFilterData().groupIndex, -1);
        if (k <= 7) {  // descent
            EXPECT_EQ(edge->m_vertex1, b2Vec2(x, float(50.0 - std::pow(k - 1, 3) / 24.0)));
            EXPECT_EQ(edge->m_vertex2, b2Vec2(x + 1, float(50.0 - std::pow(k, 3) / 24.0)));
        } else if (k <= L - 8) {  // flat bottom at the next point's depth
            EXPECT_EQ(edge->m_vertex1, b2Vec2(x, float(50.0 - 343.0 / 24.0)));
            EXPECT_EQ(edge->m_vertex2, b2Vec2(x + 1, float(50.0 - 343.0 / 24.0)));
        } else {  // last bottom point and ascent: shifted one metre on
            const int j = L - k;
            if (j == 0) {  // level ground: the last point keeps its ordinary edge
                EXPECT_EQ(edge->m_vertex1, b2Vec2(x, 50.0f));
                EXPECT_EQ(edge->m_vertex2, b2Vec2(x + 1, 50.0f));
                continue;
            }
            EXPECT_EQ(edge->m_vertex1, b2Vec2(x + 2, float(50.0 - std::pow(j - 1, 3) / 24.0)));
            EXPECT_EQ(edge->m_vertex2, b2Vec2(x + 1, float(50.0 - std::pow(j, 3) / 24.0)));
        }
    }
}

struct RedrawCase {
    int style;
    float x;
    float k[7];
};

class GroundRedraw : public ::testing::TestWithParam<RedrawCase> {};

// With every draw at the top of its range, the coefficients show which draws a distance makes.
// The profile on its own: no world, no node.
TEST_P(GroundRedraw, DrawsByStyleAndDistance) {
    const RedrawCase& c = GetParam();
    TrackProfile profile([](int a, int b) { return b; });
    profile.setGroundStyle(c.style);
    for (int i = 0; i < 7; ++i) profile.getCoeffs()[i] = -1.0f;  // untouched coefficients stay -1
    profile.setCurrentX(c.x);
    profile.generateRandoms();
    for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(profile.getCoeffs()[i], c.k[i]) << "k" << i;
}

INSTANTIATE_TEST_SUITE_P(
    Distances, GroundRedraw,
    ::testing::Values(
        RedrawCase{0, 2000, {3, 3, 4, 1, -1, -1, -1}}, RedrawCase{0, 2001, {3, 3, 4, 4, -1, -1, -1}},
        RedrawCase{0, 4000, {3, 3, 4, 4, -1, -1, -1}}, RedrawCase{0, 4500, {3, 3, 5, 1, -1, -1, -1}},
        RedrawCase{0, 10000, {3, 3, 5, 4, -1, -1, -1}},
        RedrawCase{0, 15000, {3, 3, 5, 4, 0.5f, -1, -1}},
        RedrawCase{0, 20000, {3, 3, 5, 4, 0.5f, 0.05f, -1}},
        RedrawCase{0, 20001, {3, 3, 5, 4, 0.5f, 0.05f, 0.1f}},
        RedrawCase{1, 4000, {-1, 10, 10, -1, -1, -1, -1}}, RedrawCase{1, 9999, {-1, 10, 10, 3, -1, -1, -1}},
        RedrawCase{1, 10000, {-1, 10, 10, 3, 4, -1, -1}}, RedrawCase{1, 20000, {-1, 10, 10, 4, 4, -1, -1}},
        RedrawCase{2, 4000, {4, -1, -1, -1, 2, -1, -1}}, RedrawCase{3, 4001, {4, -1, 2, -1, 3, -1, -1}}));

namespace {

std::vector<GroundEvent> runTrack(int style, int seed, int points) {
    b2World world(b2Vec2(0.0f, -10.0f));
    Random generator;
    if (seed != 5) Random::setSeed(seed);
    GroundEventLog log;
    TestGround* ground = TestGround::make();
    ground->setRandomSource([&generator](int a, int b) { return generator.rand(a, b); });
    ground->setObserver(&log);
    ground->setGround(style);
    ground->initWorld(&world);
    while (log.pointCount < size_t(48 + points)) {
        ground->setPosition(-ground->getPoints().back().x, 0.0f);
        ground->update(0);
    }
    ground->release();
    return log.events;
}

bool sameEvents(const std::vector<GroundEvent>& a, const std::vector<GroundEvent>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].type != b[i].type || a[i].x != b[i].x || a[i].y != b[i].y || a[i].n != b[i].n ||
            a[i].value != b[i].value)
            return false;
    }
    return true;
}

}  // namespace

TEST_F(GroundTest, SameSeedSameTrack) {
    auto first = runTrack(0, 5, 1500);
    auto second = runTrack(0, 5, 1500);
    EXPECT_TRUE(sameEvents(first, second));
    auto other = runTrack(0, 100, 1500);
    EXPECT_FALSE(sameEvents(first, other));
}
