#include "GroundFixture.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The car's body image stands in as a plain sprite in the terrain node, `size` points wide.
engine::Sprite* bodyAt(Ground* ground, float x, float y, float size) {
    engine::Sprite* body = TestGround::makeSprite();
    body->setScale(size / 16.0f);
    body->setPosition(x, y);
    ground->addChild(body, -1);
    return body;
}

}  // namespace

TEST_F(GroundTest, FirstGroupIsTwoCoinsAtX49And52AndTheNextStartsAt99) {
    build(0, true);
    EXPECT_EQ(ground->getLastGenCoinPos(), 0);
    generatePoints(60);
    auto coins = log.ofType("coin");
    ASSERT_GE(coins.size(), 3u);
    EXPECT_EQ(coins[0].x, 49.0f);
    EXPECT_EQ(coins[1].x, 52.0f);
    EXPECT_EQ(coins[2].x, 99.0f);
    // Seed 5, terrain 1: the creation takes four draws, the first coin the fifth: 6, a 25.
    EXPECT_EQ(coins[0].n, 6);
    EXPECT_EQ(coins[0].value, 25);
    EXPECT_NE(coins[1].n, coins[0].n);
    for (const GroundEvent& c : coins) EXPECT_EQ(c.value, Ground::coinValue(c.n));

    // Laid 50 points above the undisturbed surface at their x.
    engine::Sprite* first = ground->getCoinSprite(coins[0].n);
    EXPECT_EQ(first->getPositionX(), 49.0f * 24.0f);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(GroundTest, CoinValuesFollowThePoolIndex) {
    const int expected[20] = {5, 5, 5, 5, 5, 25, 25, 25, 25, 25, 100, 100, 100, 100, 100, 500, 500, 500, 500, 500};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Ground::coinValue(i), expected[i]);
    EXPECT_EQ(Ground::coinValue(-1), 0);
    EXPECT_EQ(Ground::coinValue(20), 0);
}

TEST_F(GroundTest, GroupsAndCansKeepTheirSpacingOverALongTrack) {
    build(0, true);
    generatePoints(4000);
    auto coins = log.ofType("coin");
    auto tanks = log.ofType("tank");
    ASSERT_GT(tanks.size(), 10u);

    // Groups: 2 to 5 coins, 3 m apart; a new group 50 to 100 points after the last one started.
    std::vector<std::vector<float>> groups;
    for (const GroundEvent& c : coins) {
        if (groups.empty() || c.x - groups.back().back() != 3.0f) groups.push_back({});
        groups.back().push_back(c.x);
    }
    for (size_t g = 0; g < groups.size(); ++g) {
        if (g + 1 < groups.size()) {
            EXPECT_GE(groups[g].size(), 2u);
            EXPECT_LE(groups[g].size(), 5u);
            EXPECT_GE(groups[g + 1].front() - groups[g].front(), 50.0f);
            EXPECT_LE(groups[g + 1].front() - groups[g].front(), 100.0f);
        }
    }

    // No can within the first 50 points (51 must have passed), none on a group's later points
    // or on the point after it, and never two cans closer than 51 points.
    EXPECT_GE(tanks.front().x, 48.0f + 52.0f);
    for (size_t t = 1; t < tanks.size(); ++t) EXPECT_GE(tanks[t].x - tanks[t - 1].x, 51.0f);
    for (const GroundEvent& tank : tanks) {
        for (const auto& group : groups) {
            EXPECT_FALSE(tank.x > group.front() && tank.x <= group.back() + 1.0f)
                << "can at " << tank.x << " in the group starting at " << group.front();
        }
    }
}

TEST_F(GroundTest, ABodyOverTwoCoinsTakesTheFirstLaidThenTheOtherOnceEach) {
    build(0, true);
    generatePoints(5);  // both coins of the first group are laid (slot 1 at x = 49, slot 0 at x = 52)
    const int first = ground->getCoinSlot(1);
    const int second = ground->getCoinSlot(0);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);

    engine::Sprite* away = bodyAt(ground, 10.0f, 10.0f, 16.0f);
    EXPECT_EQ(ground->getCollidingCoinsValue(away), 0);

    const engine::Vec2 a = ground->getCoinSprite(first)->getPosition();
    const engine::Vec2 b = ground->getCoinSprite(second)->getPosition();
    engine::Sprite* body = bodyAt(ground, (a.x + b.x) / 2, (a.y + b.y) / 2, 400.0f);
    EXPECT_EQ(ground->getCollidingCoinsValue(body), Ground::coinValue(first));
    EXPECT_EQ(ground->getCoinSlot(1), -1);
    EXPECT_EQ(ground->getCollidingCoinsValue(body), Ground::coinValue(second));
    EXPECT_EQ(ground->getCollidingCoinsValue(body), 0);
    EXPECT_EQ(ground->getCollectedCoins(), (std::vector<int>{first, second}));
}

TEST_F(GroundTest, CoinsPassedByCannotBeTakenOnceTheNextGroupStarts) {
    build(0, true);
    generatePoints(5);
    const int passed = ground->getCoinSlot(1);
    const engine::Vec2 where = ground->getCoinSprite(passed)->getPosition();
    generatePoints(52);  // the next group starts at x = 99
    ASSERT_GE(log.ofType("coin").size(), 3u);
    engine::Sprite* body = bodyAt(ground, where.x, where.y, 30.0f);
    EXPECT_EQ(ground->getCollidingCoinsValue(body), 0);
}

TEST_F(GroundTest, TakenCoinsComeBackAtTheNextGroupStart) {
    build(0, true);
    generatePoints(5);
    const int taken = ground->getCoinSlot(1);
    const engine::Vec2 where = ground->getCoinSprite(taken)->getPosition();
    engine::Sprite* body = bodyAt(ground, where.x, where.y, 10.0f);
    ASSERT_GT(ground->getCollidingCoinsValue(body), 0);
    ASSERT_EQ(ground->getCollectedCoins().size(), 1u);
    generatePoints(52);
    EXPECT_TRUE(ground->getCollectedCoins().empty());
    EXPECT_TRUE(ground->getCoinSprite(taken)->isVisible());
}

TEST_F(GroundTest, TheCanIsTakenOnceUntilItIsLaidAgain) {
    build(0, true);
    engine::Sprite* body = bodyAt(ground, 0.0f, 0.0f, 30.0f);
    // Before the first can is laid it is hidden at the origin and cannot be taken.
    EXPECT_FALSE(ground->getFuelCanSprite()->isVisible());
    EXPECT_FALSE(ground->isTankCollision(body));

    while (log.ofType("tank").empty()) frame();
    EXPECT_TRUE(ground->isTankActive());
    engine::Sprite* can = ground->getFuelCanSprite();
    EXPECT_TRUE(can->isVisible());
    EXPECT_EQ(can->getPositionX(), 24.0f * log.ofType("tank")[0].x);
    body->setPosition(can->getPosition());
    EXPECT_TRUE(ground->isTankCollision(body));
    EXPECT_FALSE(ground->isTankActive());
    EXPECT_FALSE(ground->isTankCollision(body));

    while (log.ofType("tank").size() < 2) frame();
    body->setPosition(can->getPosition());
    EXPECT_TRUE(ground->isTankCollision(body));
}

// A terrain with neither a race nor a random source (every draw gives its lower bound) once
// drew coin 0 for ever at the second coin of the first group. Run in a child process with an
// alarm, so that a hang shows up as a failure instead of a stuck test run.
TEST_F(GroundTest, WithoutARandomSourceTheCoinsOfAGroupStillDiffer) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20);
        ground = TestGround::make();
        ground->setObserver(&log);
        ground->setGround(9);
        ground->initWorld(&world);
        generatePoints(400);
        const auto coins = log.ofType("coin");
        bool distinct = coins.size() > 10;
        // Within a group (coins 3 m apart) no image is laid twice.
        size_t groupStart = 0;
        for (size_t i = 1; i < coins.size(); ++i) {
            if (coins[i].x - coins[i - 1].x != 3.0f) groupStart = i;
            for (size_t j = groupStart; j < i; ++j) distinct = distinct && coins[j].n != coins[i].n;
        }
        ::_exit(distinct ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "the coin draw did not finish (signal " << WTERMSIG(status) << ")";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "coins repeated within a group";
}
