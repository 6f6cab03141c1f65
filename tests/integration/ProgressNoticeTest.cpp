// The notice every scene shows while the player's progress cannot be saved, and only then.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CarSpecification.h"
#include "Coins.h"
#include "GameMenu.h"
#include "HelloWorld.h"
#include "MenuGame.h"
#include "MenuTestSupport.h"
#include "ProgressNotice.h"
#include "TerrainMenu.h"
#include "engine/scene/Label.h"
#include "support/FullDisk.h"

using namespace menutest;

namespace {

ProgressNotice* findNotice(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* notice = dynamic_cast<ProgressNotice*>(node)) return notice;
    for (engine::Node* child : node->getChildren())
        if (ProgressNotice* found = findNotice(child)) return found;
    return nullptr;
}

TEST(ProgressNoticeTest, EveryScenesShowsItOnlyWhileProgressIsNotSaved) {
    engine::Scene* (*const scenes[])() = {&GameMenu::createScene, &TerrainMenu::createScene,
                                          &CarSpecification::createScene, &Coins::createScene,
                                          &MenuGame::createScene, &HelloWorld::createScene};
    for (bool saving : {true, false}) {
        for (auto makeScene : scenes) {
            std::string dataDir = testsupport::startHeadless(false);
            if (!saving) {
                // A file where the data folder should be: the session runs from memory.
                std::ofstream(dataDir + "/blocker") << "x";
                engine::SettingsStore::destroyInstance();
                engine::SettingsStore::setDataDirectory(dataDir + "/blocker/velmora");
            }
            startOn(makeScene);
            ProgressNotice* notice = findNotice(runningScene());
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->isShowing(), !saving);
            if (!saving) {
                // Its line is there to be seen, whenever it was made.
                ASSERT_EQ(notice->getChildren().size(), 1u);
                auto* line = dynamic_cast<engine::Label*>(notice->getChildren().front());
                ASSERT_NE(line, nullptr);
                EXPECT_EQ(line->getString(), "PROGRESS IS NOT BEING SAVED");
                EXPECT_GT(line->getContentSize().width, 0);
            }
            testsupport::stopHeadless();
        }
    }
}

TEST(ProgressNoticeTest, ShowsAsSoonAsSavingFailsMidSceneAndGoesWhenItWorksAgain) {
    testsupport::startHeadless(false);
    testsupport::FullDisk disk;  // the store opens through it
    startOn(&GameMenu::createScene);
    ProgressNotice* notice = findNotice(runningScene());
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isShowing());
    engine::Director* director = engine::Director::getInstance();
    testsupport::runFrames(1);
    ASSERT_FALSE(director->needsRedraw());

    // Told by the store, not found by looking every frame: no frame runs in between.
    disk.setFree(0);
    for (int i = 0; i < 50; ++i) engine::SettingsStore::getInstance()->setIntegerForKey(("k" + std::to_string(i)).c_str(), i);
    engine::SettingsStore::getInstance()->flush();
    ASSERT_FALSE(engine::SettingsStore::getInstance()->isPersisting());
    EXPECT_TRUE(notice->isShowing());
    EXPECT_TRUE(director->needsRedraw());
    EXPECT_FALSE(director->getScheduler()->isUpdateScheduled(notice)) << "the notice needs no frame of its own";

    disk.setFree(-1);
    engine::SettingsStore::getInstance()->flush();
    ASSERT_TRUE(engine::SettingsStore::getInstance()->isPersisting());
    EXPECT_FALSE(notice->isShowing());
    testsupport::stopHeadless();  // the store is closed while the disk is still there
}

}  // namespace

