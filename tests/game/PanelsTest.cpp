/*
 * Works the pause and game-over panels of a real race by touch. Button points are given in panel
 * coordinates, turned into screen points and tapped; the outcome is read from the race's flags,
 * the running scene and the settings store. The balance starts at 1000 and the run's coins are set
 * directly, so each expected balance is a plain sum. A scene change asked for by a button takes
 * effect in a later frame, so the tests run one more before looking at the scene's layer.
 */
#include <gtest/gtest.h>

#include "CarSpecification.h"
#include "GameOver.h"
#include "RaceFixture.h"
#include "StageMenu.h"
#include "StoreKeys.h"

namespace {

using racefixture::placeCar;
using racefixture::storedInt;
using racefixture::storeInt;

const engine::Vec2 kPauseButton(440, 280);

// Looks at direct children only and keeps their order, so the expected lists below fix the order
// of the labels as well as their texts.
std::vector<std::string> labelTexts(engine::Node* panel) {
    std::vector<std::string> texts;
    for (engine::Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
    return texts;
}

class PanelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless();
        // Stored before the race is built, so that it runs on a balance of 1000 from its first
        // frame.
        storeInt(storekeys::balance(), 1000);
        race = racefixture::startRace(1);
        ASSERT_NE(race, nullptr);
        pausePanel = race->getHud()->getStageMenu()->getPanel();
        gameOverPanel = race->getGameOverPanel()->getPanel();
    }
    void TearDown() override { testsupport::stopHeadless(); }

    // Where a point of a panel (its own coordinates) lies on screen.
    engine::Vec2 onScreen(engine::Node* panel, float x, float y) { return panel->convertToWorldSpace(engine::Vec2(x, y)); }
    // The three pause buttons share x = 75 and lie 50 panel units apart, which is 75 on screen at
    // the panel's scale of 1.5.
    engine::Vec2 resumeButton() { return onScreen(pausePanel, 75, 128.5f); }
    engine::Vec2 restartButton() { return onScreen(pausePanel, 75, 78.5f); }
    engine::Vec2 exitButton() { return onScreen(pausePanel, 75, 28.5f); }
    engine::Vec2 continueButton() { return onScreen(gameOverPanel, 75, 28.5f); }

    void runToGameOver() {
        // The frame limit turns a run that never ends into a failed assertion instead of a hang. A
        // fatal assertion in a helper leaves only the helper, and the calling test goes on.
        for (int i = 0; i < 1100 && !race->isGameOver(); ++i) testsupport::runFrames(1);
        ASSERT_TRUE(race->isGameOver());
    }
    // The layer of the scene that runs after the next frame.
    engine::Node* sceneLayerAfterNextFrame() {
        testsupport::runFrames(1);
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Null stands for no running scene or an empty one, so callers compare or cast the result
        // before using it.
        return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    }

    TestRace* race = nullptr;
    engine::Sprite* pausePanel = nullptr;
    engine::Sprite* gameOverPanel = nullptr;
};

TEST_F(PanelsTest, PanelsShowTheirTextsAboveTheRace) {
    // These are the texts before any result is set: "2m" has no space, while setDistance writes
    // "37 m".
    EXPECT_EQ(labelTexts(gameOverPanel),
              (std::vector<std::string>{"GAME OVER", "DISTANCE: 2m", "COINS: +5", "CONTINUE"}));
    EXPECT_EQ(labelTexts(pausePanel), (std::vector<std::string>{"RESUME", "RESTART", "EXIT", "PAUSE"}));
    for (engine::Sprite* panel : {pausePanel, gameOverPanel}) {
        EXPECT_EQ(panel->getParent(), race);
        EXPECT_EQ(panel->getLocalZOrder(), 2000);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.5f);
        EXPECT_EQ(panel->getPosition(), engine::Vec2(240, 160));
        EXPECT_FALSE(panel->isVisible());
    }

    GameOver* gameOver = race->getGameOverPanel();
    const std::pair<int, const char*> distances[] = {{37, "DISTANCE: 37 m"}, {0, "DISTANCE: 0 m"}, {-2, "DISTANCE: -2 m"}};
    for (const auto& d : distances) {
        gameOver->setDistance(d.first);
        EXPECT_EQ(gameOver->getDistanceLabel()->getString(), d.second);
    }
    const std::pair<int, const char*> coins[] = {{125, "COINS: +125"}, {0, "COINS: +0"}};
    for (const auto& c : coins) {
        gameOver->setNewCoins(c.first);
        EXPECT_EQ(gameOver->getCoinsLabel()->getString(), c.second);
    }
}

TEST_F(PanelsTest, HiddenPanelButtonsDoNotReact) {
    race->setRunCoins(70);
    for (engine::Vec2 p : {resumeButton(), restartButton(), exitButton(), continueButton()}) testsupport::tap(p);
    // Checked before another frame runs, while a requested scene would still be waiting.
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);
    EXPECT_EQ(sceneLayerAfterNextFrame(), race);
    EXPECT_FALSE(race->isPaused());
    // The 70 coins of the run stay uncredited. The fallback of -1 keeps a missing key from passing
    // for a balance.
    EXPECT_EQ(storedInt(storekeys::balance(), -1), 1000);
}

TEST_F(PanelsTest, PauseFreezesTheRaceAndResumeGoesOn) {
    testsupport::tap(kPauseButton);
    EXPECT_TRUE(race->isPaused());
    EXPECT_TRUE(pausePanel->isVisible());
    // Taken once the pause holds, so the comparisons after 20 frames can be exact: a single
    // running step burns fuel, as the end of this test shows.
    float fuel = race->getCar()->getFuelLiters();
    b2Vec2 at = race->getCar()->getBody()->GetPosition();
    testsupport::runFrames(20);
    EXPECT_EQ(race->getCar()->getFuelLiters(), fuel);
    EXPECT_EQ(race->getCar()->getBody()->GetPosition().y, at.y);

    testsupport::tap(resumeButton());
    EXPECT_FALSE(pausePanel->isVisible());
    EXPECT_FALSE(race->isPaused());
    testsupport::runFrames(1);
    EXPECT_LT(race->getCar()->getFuelLiters(), fuel);
}

TEST_F(PanelsTest, PauseAfterTheRunEndedOpensNothing) {
    runToGameOver();
    // Read after the run has ended, because the end itself credits the run; the taps below must
    // add nothing to that.
    int balance = storedInt(storekeys::balance(), -1);
    testsupport::tap(kPauseButton);
    EXPECT_FALSE(pausePanel->isVisible());
    // where RESTART would be, only the hidden pause panel has a button
    testsupport::tap(restartButton());
    EXPECT_EQ(sceneLayerAfterNextFrame(), race);
    EXPECT_EQ(storedInt(storekeys::balance(), -1), balance);
}

TEST_F(PanelsTest, RestartAndExitCreditTheRunOnceThenLeave) {
    struct Case { const char* name; bool restart; };
    for (const Case& c : {Case{"restart", true}, Case{"exit", false}}) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh environment and race. The button helpers read pausePanel,
        // so it has to be pointed at the new race's panel too.
        testsupport::startHeadless();
        storeInt(storekeys::balance(), 1000);
        race = racefixture::startRace(1);
        ASSERT_NE(race, nullptr);
        pausePanel = race->getHud()->getStageMenu()->getPanel();
        race->setRunCoins(70);
        placeCar(race, 500.5f, 100 * 24);  // 3 shown metres
        // The race needs one running frame to take in the new position before the pause freezes
        // it.
        testsupport::runFrames(1);

        testsupport::tap(kPauseButton);
        ASSERT_TRUE(pausePanel->isVisible());
        engine::Vec2 button = c.restart ? restartButton() : exitButton();
        testsupport::view()->touchBegan(7, button);
        testsupport::runFrames(1);
        testsupport::view()->touchEnded(7, button);
        // The first press has been released but the scene has not changed yet, so the button can
        // still be hit. A second credit would make the balance 1140 instead of 1070.
        testsupport::view()->touchBegan(8, button);  // a second press in the same frame
        testsupport::view()->touchEnded(8, button);
        testsupport::runFrames(1);
        engine::Node* next = sceneLayerAfterNextFrame();
        EXPECT_EQ(storedInt(storekeys::balance(), -1), 1070);
        // The race on terrain id 1 keeps its best distance under index 0.
        EXPECT_EQ(storedInt(storekeys::bestDistance(0).c_str(), -1), 3);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next, race);
        if (c.restart) {
            auto* fresh = dynamic_cast<HelloWorld*>(next);
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(fresh->getNewCoins(), 0);
            // The new race starts from the credited balance, 1000 + 70, with no coins of its own.
            EXPECT_EQ(fresh->getMoney(), 1070);
            EXPECT_FALSE(fresh->isPaused());
        } else {
            EXPECT_NE(dynamic_cast<CarSpecification*>(next), nullptr);
        }
        // A few more frames give a late second credit the chance to show.
        testsupport::runFrames(5);
        EXPECT_EQ(storedInt(storekeys::balance(), -1), 1070);
    }
}

TEST_F(PanelsTest, ContinueCreditsNothingMore) {
    race->setRunCoins(55);
    runToGameOver();
    EXPECT_TRUE(gameOverPanel->isVisible());
    // The 55 coins are credited when the run ends, before CONTINUE is touched, so the button has
    // only to change the scene.
    EXPECT_EQ(storedInt(storekeys::balance(), -1), 1055);
    testsupport::tap(continueButton());
    engine::Node* next = sceneLayerAfterNextFrame();
    EXPECT_NE(dynamic_cast<CarSpecification*>(next), nullptr);
    EXPECT_EQ(storedInt(storekeys::balance(), -1), 1055);
}

}  // namespace
