/*
 * Feeds figures to a single HUD that belongs to no race and reads back what its labels and fuel
 * bar would show. The HUD is created once the headless environment is up, and the tests push
 * values in through setFuel, setMeters and setMoney. Text changes reach a label only in
 * applyLabels, so meters() and money() call it before they read. Best distances come from the
 * shared settings store and have to be stored before the first setMeters call, the one that looks
 * them up.
 */
#include <gtest/gtest.h>

#include "Hud.h"
#include "StoreKeys.h"
#include "support/Headless.h"

namespace {

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        hud = Hud::create();
        ASSERT_NE(hud, nullptr);
        // The HUD has no parent node here, so the fixture holds a reference of its own and gives
        // it back in TearDown.
        hud->retain();
    }
    void TearDown() override {
        // Released before the headless environment it was created in is stopped.
        hud->release();
        testsupport::stopHeadless();
    }
    void storeBest(const char* key, int value) {
        engine::SettingsStore::getInstance()->setIntegerForKey(key, value);
        engine::SettingsStore::getInstance()->flush();
    }
    // The texts as drawn: the HUD writes them just before it is drawn.
    std::string meters() {
        // No frame is drawn in these tests, so the step that comes before drawing is called by
        // hand.
        hud->applyLabels();
        return hud->getMetersLabel()->getString();
    }
    std::string money() {
        hud->applyLabels();
        return hud->getMoneyLabel()->getString();
    }
    Hud* hud = nullptr;
};

TEST_F(HudTest, StartsAtZeroWithTheLayoutAtTheTopLeft) {
    EXPECT_EQ(meters(), "0/0");
    EXPECT_EQ(money(), "0");
    EXPECT_EQ(hud->getMessageLabel()->getString(), "Checkpoint reached!");
    // The message already holds its text at the start; opacity 0 is what keeps it out of sight.
    EXPECT_EQ(hud->getMessageLabel()->getOpacity(), 0);
    EXPECT_FLOAT_EQ(hud->getMessageLabel()->getRotation(), 10);

    struct Piece { const char* name; engine::Node* node; engine::Vec2 position; float scale; engine::Vec2 anchor; };
    // A piece anchored at x = 0 grows to the right only, so the fuel bar and both figures keep
    // their left edge at x = 70 whatever their width.
    const engine::Vec2 centre(0.5f, 0.5f), left(0, 0.5f);
    const Piece pieces[] = {
        {"fuel icon", hud->getFuelIcon(), {40, 270}, 0.32f, centre},
        {"fuel bar", hud->getFuelBar(), {70, 270}, 0.7f, left},
        {"coin icon", hud->getCoinIcon(), {40, 230}, 0.3f, centre},
        {"distance icon", hud->getDistanceIcon(), {40, 300}, 0.4f, centre},
        {"message", hud->getMessageLabel(), {340, 210}, 0.5f, centre},
        {"money", hud->getMoneyLabel(), {70, 230}, 0.4f, left},
        {"meters", hud->getMetersLabel(), {70, 300}, 0.4f, left},
        {"pause menu", hud->getPauseMenu(), {440, 280}, 1.0f, hud->getPauseMenu()->getAnchorPoint()},
    };
    for (const Piece& p : pieces) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.node->getPosition(), p.position);
        EXPECT_FLOAT_EQ(p.node->getScale(), p.scale);
        EXPECT_EQ(p.node->getAnchorPoint(), p.anchor);
    }
    EXPECT_EQ(hud->getMetersLabel()->getFontPath().find("arial.ttf") != std::string::npos, true);
}

TEST_F(HudTest, FuelBarScalesWithTheFuelClampedToTheGauge) {
    // The scale is the litres divided by 100, held between 0 and 1.2: 50 gives 0.5, 120 and 150
    // both give 1.2, and -5 gives 0.
    const std::pair<float, float> cases[] = {
        {100, 1.0f}, {50, 0.5f}, {0, 0}, {120, 1.2f}, {150, 1.2f}, {-5, 0}, {0.1f, 0.001f},
    };
    for (const auto& c : cases) {
        hud->setFuel(c.first);
        EXPECT_NEAR(hud->getFuelBar()->getScaleX(), c.second, 1e-6) << "liters " << c.first;
        EXPECT_FLOAT_EQ(hud->getFuelBar()->getScaleY(), 0.7f);
    }
}

TEST_F(HudTest, ShowsTheFarthestDistanceAgainstTheBestReadOnce) {
    storeBest(storekeys::bestDistance(2).c_str(), 120);
    hud->setMeters(2, 80);
    EXPECT_EQ(meters(), "80/120");
    hud->setMeters(2, 60);  // rolling back does not lower the left figure
    EXPECT_EQ(meters(), "80/120");
    hud->setMeters(2, 150);
    // 150 passes the stored 120, so the right figure now follows the left one.
    EXPECT_EQ(meters(), "150/150");
    storeBest(storekeys::bestDistance(2).c_str(), 500);  // read at the first update only
    hud->setMeters(2, 151);
    EXPECT_EQ(meters(), "151/151");
    // The best that was read stays at 120 although the text has moved on to 151.
    EXPECT_EQ(hud->getBestMeters(), 120);
}

TEST_F(HudTest, NegativeFirstDistanceIsShownUntilALargerOneComes) {
    storeBest(storekeys::bestDistance(0).c_str(), 7);
    storeBest(storekeys::bestDistance(1).c_str(), 999);  // another terrain's best is not this race's
    // The first distance is taken as it is, even below zero. After it only a larger one counts: -3
    // leaves -2 in place, and 0 replaces it.
    hud->setMeters(0, -2);
    EXPECT_EQ(meters(), "-2/7");
    hud->setMeters(0, -3);
    EXPECT_EQ(meters(), "-2/7");
    hud->setMeters(0, 0);
    EXPECT_EQ(meters(), "0/7");
}

TEST_F(HudTest, UnchangedFiguresRenderNoText) {
    hud->setMeters(0, 3);
    hud->setMoney(40);
    hud->applyLabels();
    // Counted after applyLabels, so the renders for 3 and 40 are already in the baseline.
    unsigned metersRenders = hud->getMetersLabel()->getRenderCount();
    unsigned moneyRenders = hud->getMoneyLabel()->getRenderCount();
    for (int i = 0; i < 50; ++i) {
        hud->setMeters(0, 3);
        // A distance below the maximum leaves the shown text alone, so it must not cause a render
        // either.
        hud->setMeters(0, 2);
        hud->setMoney(40);
        hud->applyLabels();
    }
    EXPECT_EQ(hud->getMetersLabel()->getRenderCount(), metersRenders);
    EXPECT_EQ(hud->getMoneyLabel()->getRenderCount(), moneyRenders);
    // Several changes within one frame make one text.
    hud->setMoney(41);
    hud->setMoney(42);
    hud->setMoney(43);
    hud->applyLabels();
    EXPECT_EQ(hud->getMoneyLabel()->getRenderCount(), moneyRenders + 1);
    hud->setMoney(125);
    EXPECT_EQ(money(), "125");
    EXPECT_EQ(meters(), "3/3");
}

// The dark rim under each figure is made of copies of its text: they must follow every change,
// be darker than the white figure, and fade with the checkpoint message.
TEST_F(HudTest, DarkRimFollowsTheFiguresText) {
    hud->setMoney(125);
    hud->setMeters(0, 42);
    hud->applyLabels();
    hud->showMessage("Checkpoint reached!");
    for (engine::Label* label : {hud->getMoneyLabel(), hud->getMetersLabel(), hud->getMessageLabel()}) {
        SCOPED_TRACE(label->getString());
        int rims = 0;
        for (engine::Node* child : label->getChildren()) {
            auto* rim = dynamic_cast<engine::Label*>(child);
            if (!rim) continue;
            ++rims;
            EXPECT_EQ(rim->getString(), label->getString());
            EXPECT_LT(rim->getTextColor().r + rim->getTextColor().g + rim->getTextColor().b, 200);
            EXPECT_LT(rim->getLocalZOrder(), 0);  // drawn under the figure
        }
        // Without a minimum, a label with no rim at all would pass the loop above unchecked.
        EXPECT_GE(rims, 1);
    }
    hud->getMessageLabel()->setOpacity(0);  // where its fade ends
    // The displayed opacity includes the parent's, so the rim vanishes with the message without
    // being faded itself.
    EXPECT_EQ(hud->getMessageLabel()->getChildren().front()->getDisplayedOpacity(), 0);
}

}  // namespace
