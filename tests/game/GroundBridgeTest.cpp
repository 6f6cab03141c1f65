#include <cmath>

#include "GroundFixture.h"

namespace {

int jointCount(b2World& world) { return world.GetJointCount(); }

void stepSeconds(b2World& world, float seconds) {
    for (int i = 0; i < int(seconds * 60); ++i) world.Step(1.0f / 60.0f, 10, 10);
}

b2Body* looseBox(b2World& world, float x, float y, int16 group) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(x, y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    b2FixtureDef fixture;
    fixture.shape = &box;
    fixture.density = 1.0f;
    fixture.filter.groupIndex = group;
    body->CreateFixture(&fixture);
    return body;
}

}  // namespace

TEST_F(GroundTest, CreationEdgesHaveGroupZeroAndAreAllReplacedAfter48Points) {
    build(0);
    for (int i = 0; i < 48; ++i) EXPECT_EQ(ground->getEdgeFixture(i)->GetFilterData().groupIndex, 0);
    generatePoints(47);
    EXPECT_EQ(ground->getEdgeFixture(47)->GetFilterData().groupIndex, 0);
    generatePoints(1);
    int fixtures = 0;
    for (b2Fixture* f = ground->getGroundBody()->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        ++fixtures;
    }
    EXPECT_EQ(fixtures, 48);
}

class GroundBridgeSize : public GroundTest, public ::testing::WithParamInterface<int> {};

TEST_P(GroundBridgeSize, PlanksHangBetweenTwoPinsOnTheGroundBody) {
    const int n = GetParam();
    build(9, true);  // flat: the surface lies at 58 m
    const int bodiesBefore = world.GetBodyCount();
    ground->makeBridge(60.0f, 58.0f, n);

    const auto& planks = ground->getBridgeBodies();
    ASSERT_EQ(planks.size(), size_t(n));
    EXPECT_EQ(world.GetBodyCount(), bodiesBefore + n);
    EXPECT_EQ(jointCount(world), n + 1);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(planks[i]->GetType(), b2_dynamicBody);
        EXPECT_EQ(planks[i]->GetPosition(), b2Vec2(60.0f + i, 57.75f));
        const b2Fixture* f = planks[i]->GetFixtureList();
        EXPECT_EQ(f->GetFilterData().groupIndex, -1);
        EXPECT_EQ(f->GetDensity(), 20.0f);
    }

    // The chain: ground - plank 0 - ... - plank n-1 - ground, anchors as laid.
    b2Joint* first = nullptr;
    b2Joint* last = nullptr;
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        EXPECT_EQ(j->GetType(), e_revoluteJoint);
        if (j->GetBodyA() == ground->getGroundBody()) first = j;
        if (j->GetBodyB() == ground->getGroundBody()) last = j;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(first->GetBodyB(), planks.front());
    EXPECT_EQ(last->GetBodyA(), planks.back());
    EXPECT_EQ(first->GetAnchorA(), b2Vec2(59.5f, 57.75f));
    EXPECT_EQ(last->GetAnchorB(), b2Vec2(60.0f + n, 57.75f));

    // Under gravity the bridge stays pinned: every joint keeps its two anchors together.
    stepSeconds(world, 2.0f);
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) {
        EXPECT_LT((j->GetAnchorA() - j->GetAnchorB()).Length(), 0.05f);
    }
    EXPECT_EQ(first->GetAnchorA(), b2Vec2(59.5f, 57.75f));
    // It sags under its own weight but does not fall.
    for (b2Body* plank : planks) EXPECT_GT(plank->GetPosition().y, 55.0f);

    // Each plank has an image of its own; no coin is borrowed.
    ground->bridgeUpdate();
    for (int i = 0; i < n; ++i) {
        engine::Sprite* image = ground->getPlankSprite(i);
        EXPECT_FLOAT_EQ(image->getPositionX(), 24.0f * planks[i]->GetPosition().x);
        EXPECT_FLOAT_EQ(image->getPositionY(), 24.0f * planks[i]->GetPosition().y);
        EXPECT_NEAR(image->getRotation(), -planks[i]->GetAngle() * 180.0f / 3.14159265f, 1e-4f);
    }
    for (int i = 0; i < Ground::kCoinCount; ++i) EXPECT_EQ(ground->getCoinSprite(i)->getPosition(), engine::Vec2());
}

INSTANTIATE_TEST_SUITE_P(Planks, GroundBridgeSize, ::testing::Values(14, 21));

TEST_F(GroundTest, PlanksPassThroughTheGroundWhileOtherBodiesLandOnIt) {
    build(9);  // flat: the surface lies at 58 m
    generatePoints(48);  // every edge now made after creation: x = 48 ... 96
    ground->makeBridge(85.0f, 58.0f, 5);
    const b2Filter plankFilter = ground->getBridgeBodies()[0]->GetFixtureList()->GetFilterData();
    b2Body* plankLike = looseBox(world, 60.0f, 60.0f, plankFilter.groupIndex);
    b2Body* carLike = looseBox(world, 70.0f, 60.0f, -2);  // the car's group
    b2Body* onBridge = looseBox(world, 87.0f, 59.0f, -2);
    stepSeconds(world, 2.0f);
    EXPECT_LT(plankLike->GetPosition().y, 50.0f);
    EXPECT_NEAR(carLike->GetPosition().y, 58.4f, 0.05f);
    // The car's fixtures meet the planks too: the box rests on the bridge (plank tops at 57.875).
    EXPECT_GT(onBridge->GetPosition().y, 57.5f);
}

TEST_F(GroundTest, BridgeFollowsItsBodiesUntilTornDownAtCountdown39) {
    build(9, true);  // flat: the first test at x = 98 passes, L = 18
    generatePoints(50);
    const int groundBodies = world.GetBodyCount();  // the ground body only
    EXPECT_EQ(groundBodies, 1);
    generatePoints(18);
    ASSERT_TRUE(ground->hasBridge());
    ASSERT_EQ(ground->getBridgeBodies().size(), 17u);
    EXPECT_EQ(world.GetBodyCount(), 18);

    // The images follow the planks while the bridge exists.
    world.Step(1.0f / 60.0f, 10, 10);
    frame();  // section complete: a new countdown, no point
    const int countdown = ground->getBridgeCountdown();
    for (int i = 0; i < 17; ++i) {
        EXPECT_FLOAT_EQ(ground->getPlankSprite(i)->getPositionX(), 24.0f * ground->getBridgeBodies()[i]->GetPosition().x);
        EXPECT_FLOAT_EQ(ground->getPlankSprite(i)->getPositionY(), 24.0f * ground->getBridgeBodies()[i]->GetPosition().y);
    }
    // Images of planks this bridge does not use stay at the origin.
    EXPECT_EQ(ground->getPlankSprite(17)->getPosition(), engine::Vec2());

    // Teardown once the countdown has fallen to 39.
    generatePoints(countdown - 40);
    EXPECT_TRUE(ground->hasBridge());
    EXPECT_TRUE(log.ofType("teardown").empty());
    world.Step(1.0f / 60.0f, 10, 10);
    frame();
    const engine::Vec2 left = ground->getPlankSprite(0)->getPosition();
    EXPECT_FALSE(ground->hasBridge());
    EXPECT_EQ(ground->getBridgeCountdown(), 39);
    EXPECT_TRUE(ground->getBridgeBodies().empty());
    EXPECT_EQ(world.GetBodyCount(), 1);
    EXPECT_EQ(world.GetJointCount(), 0);
    EXPECT_EQ(ground->getPitDepthStep(), 0);
    EXPECT_FALSE(ground->isPitBottomReached());
    EXPECT_EQ(ground->getPitCounter(), 0);
    // The teardown line follows that frame's point and pickups.
    ASSERT_EQ(log.ofType("teardown").size(), 1u);
    EXPECT_EQ(log.events.back().type, "teardown");
    EXPECT_EQ(log.events.back().x, 116.0f + countdown - 39);

    // The images stay where the bridge left them; the ground body never moved.
    generatePoints(5);
    EXPECT_EQ(ground->getPlankSprite(0)->getPosition(), left);
    EXPECT_EQ(ground->getGroundBody()->GetPosition(), b2Vec2(0.0f, 8.0f));
}

TEST_F(GroundTest, BridgeStaysWhileInViewAndGoesOnceItHasLeftOnTheLeft) {
    build(9, true);  // flat: the first section x = 98 .. 115 gets a bridge of 17 planks
    generatePoints(68);
    world.Step(1.0f / 60.0f, 10, 10);
    frame();  // section complete: a new countdown, no point
    ASSERT_TRUE(ground->hasBridge());
    const float bridgeEnd = 24.0f * (ground->getBridgeBodies().back()->GetPosition().x + 0.5f);

    // A car still crossing: the view's left edge (-P) lies just before the bridge's end. The
    // terrain keeps generating (up to 500 points ahead of that edge), the countdown passes 39,
    // and the bridge stays.
    ground->setPosition(-(bridgeEnd - 1.0f), 0.0f);
    for (int i = 0; i < 40; ++i) ground->update(1.0f / 60.0f);
    ASSERT_LE(ground->getBridgeCountdown(), 39);
    EXPECT_TRUE(ground->hasBridge());
    EXPECT_TRUE(log.ofType("teardown").empty());

    // Once the whole bridge lies left of the view, the next generated point tears it down.
    ground->setPosition(-(bridgeEnd + 24.0f), 0.0f);
    const size_t before = log.pointCount;
    for (int i = 0; i < 3 && log.pointCount == before; ++i) ground->update(1.0f / 60.0f);
    ASSERT_GT(log.pointCount, before) << "newest " << ground->getPoints().back().x << " end " << bridgeEnd;
    EXPECT_FALSE(ground->hasBridge());
    EXPECT_TRUE(ground->getBridgeBodies().empty());
    EXPECT_EQ(ground->getPitCounter(), 0);
    EXPECT_EQ(log.events.back().type, "teardown");
}
