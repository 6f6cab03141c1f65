#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <limits>
#include "support/EngineTestUtil.h"
#include "engine/scene/Action.h"
#include "engine/scene/NodeActions.h"
#include "engine/app/Director.h"
#include "engine/scene/Scheduler.h"
#include "engine/app/TransitionFade.h"
#include "engine/base/FileUtils.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/FrameGrab.h"
#include "support/DirectorView.h"

using namespace engine;
using enginetest::ProbeNode;

namespace {

int g_scenesAlive = 0;

// A scene that counts itself and logs its own entering and leaving.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* scene = new ProbeScene();
        scene->init();
        scene->setName(name);
        scene->_log = log;
        scene->autorelease();
        return scene;
    }
    ProbeScene() { ++g_scenesAlive; }
    ~ProbeScene() override {
        --g_scenesAlive;
        if (_log) _log->push_back("~" + getName());
    }
    void onEnter() override {
        Scene::onEnter();
        if (_log) _log->push_back(getName() + ":enter");
    }
    void onExit() override {
        if (_log) _log->push_back(getName() + ":exit");
        Scene::onExit();
    }

private:
    std::vector<std::string>* _log = nullptr;
};

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startDirector();
        g_scenesAlive = 0;
    }
    void TearDown() override { testsupport::stopDirector(); }
    Director* director() { return Director::getInstance(); }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(DirectorTest, OneFrameRunsEventsUpdatesActionsThenDrawsThenTheHook) {
    testsupport::startDirector(true);  // a view that draws (without GL nothing is visited)
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("draw", &log);
    scene->addChild(node);
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_TRUE(node->isRunning());

    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { log.push_back("touch"); return false; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    node->onUpdate = [&](float) { log.push_back("update"); };
    node->scheduleUpdate();
    node->runAction(CallFunc::create([&] { log.push_back("action"); }));
    director()->setAfterDrawHook([&](uint64_t frame) { log.push_back("hook" + std::to_string(frame)); });
    testsupport::testView()->touchBegan(1, Vec2(5, 5));
    testsupport::runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "update", "action", "draw", "hook0"}));
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 1.0f / 60);
}

TEST_F(DirectorTest, GameFramesRunAtSixtyPerSecondOfWallTimeEachWithOneSixtiethDelta) {
    double now = 100;
    director()->setTimeSource([&] { return now; });
    director()->setFixedDeltaTime(false);
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    director()->runWithScene(scene);
    std::vector<float> deltas;
    // Every game frame moves the node: a new picture.
    node->onUpdate = [&](float dt) {
        deltas.push_back(dt);
        node->setPositionX(float(deltas.size()));
    };
    node->scheduleUpdate();
    int draws = 0;
    director()->setAfterDrawHook([&](uint64_t) { ++draws; });

    // Two seconds of a 144 Hz display: 288 display frames and 120 game frames; a display frame
    // that runs no game frame has nothing new to show, so only those with one are drawn.
    for (int i = 0; i < 288; ++i) {
        now = 100 + i / 144.0;
        testsupport::runFrames(1);
    }
    EXPECT_EQ(size_t(draws), deltas.size());
    EXPECT_EQ(director()->getTotalFrames(), 288u);
    EXPECT_NEAR(double(deltas.size()), 120.0, 1.0);
    for (float dt : deltas) ASSERT_EQ(dt, 1.0f / 60);

    // A stall of half a second is caught up with a few frames only, not thirty.
    deltas.clear();
    now += 0.5;
    testsupport::runFrames(1);
    EXPECT_EQ(deltas.size(), size_t(FrameClock::kDefaultMaxCatchUp));

    // After a stop the pause is not frame time: one frame, then the display's rate again.
    director()->stopAnimation();
    now += 10;
    director()->startAnimation();
    deltas.clear();
    testsupport::runFrames(1);
    EXPECT_EQ(deltas.size(), 1u);

    // The fixed clock: one game frame per display frame, whatever the wall time does.
    director()->setFixedDeltaTime(true);
    deltas.clear();
    for (int i = 0; i < 5; ++i) testsupport::runFrames(1);  // the time stands still
    EXPECT_EQ(deltas.size(), 5u);
}

TEST_F(DirectorTest, FastForwardRunsSeveralGameFramesInTheNextDisplayFrameOnly) {
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    director()->runWithScene(scene);
    int updates = 0;
    bool ask = true;
    node->onUpdate = [&](float) {
        ++updates;
        node->setPositionX(float(updates));  // a new picture every game frame
        if (ask) director()->requestFastForward(8);
    };
    node->scheduleUpdate();
    int draws = 0;
    director()->setAfterDrawHook([&](uint64_t) { ++draws; });

    testsupport::runFrames(1);  // asks during this frame: applies to the next one
    EXPECT_EQ(updates, 1);
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 9);
    EXPECT_EQ(director()->getFastForward(), 8);
    ask = false;                // no longer asked: back to one frame per display frame
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 17);
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 18);
    EXPECT_EQ(draws, 4);
    EXPECT_EQ(director()->getGameFrames(), 18u);

    director()->requestFastForward(1000);  // bounded
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 18 + 32);

    // Ended from inside a fast batch: the batch stops after that frame, the next picture is normal.
    int inBatch = 0;
    node->onUpdate = [&](float) {
        ++updates;
        if (++inBatch == 3) director()->endFastForward();
    };
    director()->requestFastForward(8);
    updates = 0;
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(director()->getFastForward(), 1);
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 4);
    node->onUpdate = [&](float) {
        ++updates;
        node->setPositionX(float(updates));
        if (ask) director()->requestFastForward(8);
    };

    // On a 144 Hz display most display frames run no game frame: the request waits for one.
    double now = 10;
    director()->setTimeSource([&] { return now; });
    director()->setFixedDeltaTime(false);
    ask = true;
    for (int i = 0; i < 144; ++i) {
        now = 10 + i / 144.0;
        testsupport::runFrames(1);
    }
    updates = 0;
    for (int i = 144; i < 288; ++i) {  // one second
        now = 10 + i / 144.0;
        testsupport::runFrames(1);
    }
    EXPECT_NEAR(updates, 8 * 60, 8);
}

TEST_F(DirectorTest, AFastForwardAskedForByALeavingSceneDoesNotSpeedUpTheNextOne) {
    ProbeScene* first = ProbeScene::create("first", nullptr);
    ProbeNode* asker = ProbeNode::create("asker", nullptr);
    first->addChild(asker);
    director()->runWithScene(first);
    asker->onUpdate = [&](float) { director()->requestFastForward(8); };
    asker->scheduleUpdate();
    testsupport::runFrames(2);
    ASSERT_EQ(director()->getFastForward(), 8);

    // The change is asked for in a frame that also asked for a fast-forward.
    ProbeScene* second = ProbeScene::create("second", nullptr);
    ProbeNode* probe = ProbeNode::create("probe", nullptr);
    second->addChild(probe);
    int updates = 0;
    probe->onUpdate = [&](float) { ++updates; };
    probe->scheduleUpdate();
    director()->replaceScene(second);
    testsupport::runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(director()->getFastForward(), 1);
    EXPECT_EQ(updates, 1);
    testsupport::runFrames(1);
    EXPECT_EQ(updates, 2);
}

TEST_F(DirectorTest, ReplaceSceneSwapsAtTheStartOfTheNextFrame) {
    ProbeScene* first = ProbeScene::create("first", &log);
    director()->runWithScene(first);
    testsupport::runFrames(1);
    ProbeScene* second = ProbeScene::create("second", &log);
    ProbeNode* probe = ProbeNode::create("probe", nullptr);
    second->addChild(probe);
    probe->scheduleUpdate();
    log.clear();

    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);  // nothing happens until the next frame
    EXPECT_TRUE(log.empty());
    testsupport::runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_EQ(log, (std::vector<std::string>{"first:exit", "second:enter", "~first"}));
    EXPECT_EQ(probe->updates, 1);  // the new scene already ran this frame
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, TheLastReplaceOfAFrameWins) {
    director()->runWithScene(ProbeScene::create("first", &log));
    testsupport::runFrames(1);
    ProbeScene* third = ProbeScene::create("third", &log);
    director()->replaceScene(ProbeScene::create("second", &log));
    director()->replaceScene(third);
    testsupport::runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), third);
    EXPECT_EQ(g_scenesAlive, 1);
}

TEST_F(DirectorTest, FadeRunsTwoSecondsThroughBlackWithoutTouchesAndReleasesTheOldScene) {
    testsupport::startDirector(true);  // which scene is drawn: a view that draws
    ProbeScene* oldScene = ProbeScene::create("old", &log);
    std::vector<std::string> drawn;
    oldScene->addChild(ProbeNode::create("old-draw", &drawn));
    int touches = 0;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    director()->runWithScene(oldScene);
    testsupport::runFrames(1);

    ProbeScene* newScene = ProbeScene::create("new", &log);
    ProbeNode* newProbe = ProbeNode::create("new-draw", &drawn);
    newScene->addChild(newProbe);
    newProbe->scheduleUpdate();
    director()->replaceScene(TransitionFade::create(2.0f, newScene));
    log.clear();

    auto fade = [&]() { return dynamic_cast<TransitionFade*>(director()->getRunningScene()); };
    for (int frame = 1; frame <= 120; ++frame) {
        // A fresh finger down every frame (and up the next): none may get through.
        if (frame % 2) testsupport::testView()->touchBegan(frame, Vec2(10, 10));
        else testsupport::testView()->touchEnded(frame - 1, Vec2(10, 10));
        drawn.clear();
        testsupport::runFrames(1);
        if (frame == 1) {
            EXPECT_EQ(log, std::vector<std::string>{"new:enter"});  // the new scene enters at the start
            EXPECT_TRUE(director()->isInTransition());
        }
        if (frame < 120) {
            ASSERT_NE(fade(), nullptr) << frame;
            EXPECT_EQ(g_scenesAlive, 2) << frame;
            EXPECT_EQ(drawn, std::vector<std::string>{frame < 60 ? "old-draw" : "new-draw"}) << frame;
        }
        if (frame == 30 || frame == 90) {
            EXPECT_NEAR(fade()->getOverlayOpacity(), 128, 1) << frame;
        }
        if (frame == 60) {
            EXPECT_EQ(fade()->getOverlayOpacity(), 255);
        }
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(director()->getRunningScene(), newScene);
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(drawn, std::vector<std::string>{"new-draw"});
    EXPECT_EQ(log, (std::vector<std::string>{"new:enter", "old:exit", "~old"}));
    EXPECT_EQ(g_scenesAlive, 1);
    EXPECT_GE(newProbe->updates, 60);

    testsupport::tapView(Vec2(10, 10));
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ReplacingDuringAFadeCompletesItFirst) {
    director()->runWithScene(ProbeScene::create("a", &log));
    testsupport::runFrames(1);
    director()->replaceScene(TransitionFade::create(2.0f, ProbeScene::create("b", &log)));
    testsupport::runFrames(10);
    director()->replaceScene(ProbeScene::create("c", &log));
    testsupport::runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "b:enter", "a:exit", "~a", "b:exit", "c:enter", "~b"}));
    EXPECT_EQ(g_scenesAlive, 1);
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFramesButStillPollsEvents) {
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    node->scheduleUpdate();
    director()->runWithScene(scene);
    testsupport::runFrames(1);
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    testsupport::testView()->touchBegan(1, Vec2(1, 1));
    testsupport::runFrames(5);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(director()->getTotalFrames(), 1u);
    EXPECT_EQ(testsupport::testView()->pendingEvents(), 0u);
    director()->startAnimation();
    testsupport::runFrames(1);
    EXPECT_EQ(node->updates, 2);
}

TEST_F(DirectorTest, RunLoopStopsAfterMaxFramesOrEnd) {
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    node->scheduleUpdate();
    director()->runWithScene(scene);
    director()->runLoop(7);
    EXPECT_EQ(director()->getTotalFrames(), 7u);
    node->onUpdate = [&](float) {
        if (node->updates == 10) director()->end();
    };
    director()->runLoop();
    EXPECT_EQ(node->updates, 10);
}

TEST_F(DirectorTest, PurgeDropsUnusedTexturesAndResolvedPaths) {
    FileUtils* files = FileUtils::getInstance();
    TextureCache* textures = director()->getTextureCache();
    textures->removeAllTextures();
    ASSERT_NE(textures->addImage("arrow.png"), nullptr);
    ASSERT_FALSE(files->fullPathForFilename("arrow.png").empty());
    EXPECT_GT(files->cachedEntryCount(), 0u);
    AutoreleasePool::getInstance().clear();  // as at the end of a frame: only the cache holds it
    director()->purgeCachedData();
    EXPECT_EQ(textures->getTextureCount(), 0u);
    EXPECT_EQ(files->cachedEntryCount(), 0u);
}

// The game purges on its way out of a scene, while that scene still shows its images; they go
// once the scene change has completed and the old scene is released.
TEST_F(DirectorTest, PurgeIsCompletedOnceTheSceneThatWasLeftIsGone) {
    TextureCache* textures = director()->getTextureCache();
    textures->removeAllTextures();
    Scene* leaving = Scene::create();
    leaving->addChild(Sprite::create("arrow.png"));
    director()->runWithScene(leaving);
    testsupport::runFrames(1);
    ASSERT_EQ(textures->getTextureCount(), 1u);

    director()->purgeCachedData();
    director()->replaceScene(Scene::create());
    EXPECT_EQ(textures->getTextureCount(), 1u) << "still shown";
    testsupport::runFrames(1);
    EXPECT_EQ(textures->getTextureCount(), 0u) << "the scene that used it is gone";
}

// Without a purge too: once a scene change (cut or fade) has completed, the images only the
// scene that was left showed are let go; those the new scene shows stay.
TEST_F(DirectorTest, TheImagesOfASceneAreReleasedWhenItIsLeft) {
    TextureCache* textures = director()->getTextureCache();
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "fade" : "cut");
        textures->removeAllTextures();
        Scene* leaving = Scene::create();
        leaving->addChild(Sprite::create("arrow.png"));
        leaving->addChild(Sprite::create("r_arrow.png"));
        director()->runWithScene(leaving);
        testsupport::runFrames(1);
        ASSERT_EQ(textures->getTextureCount(), 2u);

        Scene* next = Scene::create();
        next->addChild(Sprite::create("r_arrow.png"));
        director()->replaceScene(fade ? static_cast<Scene*>(TransitionFade::create(2.0f, next)) : next);
        testsupport::runFrames(fade ? 60 : 0);
        EXPECT_EQ(textures->getTextureCount(), 2u) << "both scenes still shown";
        testsupport::runFrames(fade ? 70 : 1);
        EXPECT_EQ(textures->getTextureCount(), 1u);
        EXPECT_NE(textures->getTextureForKey("r_arrow.png"), nullptr);
    }
}

// A fade: the new scene's images wait without their decoded pixels while the old scene shows.
// Halfway through only the new scene is drawn: once it has been, an image only the old scene
// showed leaves the GPU, though the old scene holds it until the fade ends. An image the new
// scene holds but did not show yet comes back from its file when it shows.
TEST_F(DirectorTest, AFadesSecondHalfKeepsOnlyWhatTheNewSceneDrawsOnTheGPU) {
    testsupport::startDirector(true);
    TextureCache* textures = director()->getTextureCache();
    textures->removeAllTextures();
    const Vec2 at(240, 160);
    auto sprite = [&](const char* file, bool visible) {
        Sprite* s = Sprite::create(file);  // both wider than a page takes: textures of their own
        s->setPosition(at);
        s->setVisible(visible);
        return s;
    };
    Scene* leaving = Scene::create();
    Sprite* oldOnly = sprite("stound.png", true);
    oldOnly->setPosition(at + Vec2(0, 120));  // clear of the button
    leaving->addChild(oldOnly);
    leaving->addChild(sprite("watch_button.png", true));
    director()->runWithScene(leaving);
    const testsupport::Frame before = testsupport::drawFrame();
    ASSERT_NE(oldOnly->getTexture()->getName(), 0u);
    Texture2D* oldOnlyTexture = oldOnly->getTexture();
    Texture2D* shared = textures->getTextureForKey("watch_button.png");
    ASSERT_NE(shared->getName(), 0u);

    Scene* next = Scene::create();
    Sprite* ground = sprite("kgrass.png", true);
    Sprite* later = sprite("watch_button.png", false);
    next->addChild(ground);
    next->addChild(later);
    director()->replaceScene(TransitionFade::create(2.0f, next));
    EXPECT_FALSE(ground->getTexture()->hasPixelsInMemory()) << "no decoded pixels wait for the fade";
    testsupport::runFrames(62);  // one second to black, then the new scene drawn twice
    ASSERT_TRUE(director()->isInTransition());
    EXPECT_EQ(oldOnlyTexture->getName(), 0u) << "the old scene draws no more";
    EXPECT_EQ(shared->getName(), 0u) << "not drawn by the new scene yet";
    EXPECT_NE(ground->getTexture()->getName(), 0u);
    testsupport::runFrames(60);
    ASSERT_FALSE(director()->isInTransition());

    ground->setVisible(false);
    later->setVisible(true);
    const testsupport::Frame after = testsupport::drawFrame();
    EXPECT_NE(shared->getName(), 0u);
    const uint8_t* now = after.at(int(at.x), int(at.y));
    const uint8_t* then = before.at(int(at.x), int(at.y));
    EXPECT_TRUE(std::equal(now, now + 4, then)) << "the same pixels, read again from the file";
}

TEST_F(DirectorTest, ResetEndsTheSceneAndDropsListenersSchedulesAndActions) {
    ProbeScene* scene = ProbeScene::create("scene", &log);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    node->retain();
    node->scheduleUpdate();
    node->runAction(DelayTime::create(10));
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne::create(), node);
    director()->runWithScene(scene);
    director()->replaceScene(ProbeScene::create("pending", &log));
    Director::reset();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(g_scenesAlive, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"scene:enter", "scene:exit", "~scene", "~pending"}));
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(director()->getScheduler()->isUpdateScheduled(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    node->release();
}

// A screen at rest is drawn once and then left as it is: the frames (updates, actions) go on,
// but nothing is drawn or presented until something on it changes.
TEST_F(DirectorTest, AScreenAtRestIsNotDrawnAgainUntilSomethingOnItChanges) {
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    scene->addChild(node);
    director()->runWithScene(scene);
    node->scheduleUpdate();
    testsupport::runFrames(3);
    const uint64_t atRest = director()->getDrawnFrames();
    testsupport::runFrames(30);
    EXPECT_EQ(director()->getDrawnFrames(), atRest);
    EXPECT_EQ(node->updates, 33);  // the frame loop itself goes on

    struct Case {
        const char* name;
        std::function<void()> change;
        uint64_t drawn;  // frames drawn within the next 30
    };
    const Case cases[] = {
        {"the same position again", [&] { node->setPosition(node->getPosition()); }, 0},
        {"a delay alone", [&] { node->runAction(DelayTime::create(0.2f)); }, 0},
        {"a move of a quarter second", [&] { node->runAction(MoveBy::create(0.25f, Vec2(10, 0))); }, 15},
        {"a touch", [&] { testsupport::testView()->touchBegan(7, Vec2(5, 5)); }, 1},
        {"a hidden node", [&] { node->setVisible(false); }, 1},
        {"a child added", [&] { node->addChild(Node::create()); }, 1},
        {"a scene change", [&] { director()->replaceScene(ProbeScene::create("next", nullptr)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint64_t before = director()->getDrawnFrames();
        c.change();
        testsupport::runFrames(30);
        EXPECT_EQ(director()->getDrawnFrames() - before, c.drawn);
    }
    // Asking for a picture (a screenshot hook) draws the screen as it is.
    int hooked = 0;
    director()->setAfterDrawHook([&](uint64_t) { ++hooked; });
    testsupport::runFrames(5);
    EXPECT_EQ(hooked, 1);
    director()->setAfterDrawHook(nullptr);
}

// Rest: nothing on the screen can change by itself, so a host may stop running frames.
TEST_F(DirectorTest, AtRestOnlyWhileNothingCanChangeByItself) {
    testsupport::startDirector(false);
    struct Case {
        const char* what;
        std::function<void(ProbeNode*)> set;
        bool rest;
    };
    const Case cases[] = {
        {"nothing", [](ProbeNode*) {}, true},
        {"a redraw asked for", [](ProbeNode*) { Director::getInstance()->setNeedsRedraw(); }, false},
        {"an action running", [](ProbeNode* n) { n->runAction(MoveBy::create(1.0f, Vec2(10, 0))); }, false},
        {"an action of a paused node", [](ProbeNode* n) { n->runAction(MoveBy::create(1.0f, Vec2(10, 0))); n->pause(); }, true},
        {"an update every frame", [](ProbeNode* n) { n->scheduleUpdate(); }, false},
        {"an update of a paused node", [](ProbeNode* n) { n->scheduleUpdate(); n->pause(); }, true},
        {"a timer in a second", [](ProbeNode* n) { n->schedule([](float) {}, 1.0f, "t"); }, true},
        {"a timer due in the next frame", [](ProbeNode* n) { n->schedule([](float) {}, 1.5f / 60, "t"); }, false},
        {"a timer every frame", [](ProbeNode* n) { n->schedule([](float) {}, 0.0f, "t"); }, false},
        {"a fade", [](ProbeNode*) { Director::getInstance()->replaceScene(TransitionFade::create(1.0f, Scene::create())); }, false},
        {"a scene change", [](ProbeNode*) { Director::getInstance()->replaceScene(Scene::create()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::reset();
        Scene* scene = Scene::create();
        ProbeNode* node = ProbeNode::create("n", nullptr);
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(2);
        double toTimer = -1;
        ASSERT_TRUE(Director::getInstance()->isAtRest(&toTimer));
        EXPECT_EQ(toTimer, std::numeric_limits<double>::infinity());
        c.set(node);
        EXPECT_EQ(Director::getInstance()->isAtRest(&toTimer), c.rest);
        if (c.rest && std::string(c.what) == "a timer in a second") {
            EXPECT_NEAR(toTimer, 1.0, 1e-6);
        }
    }
}

TEST_F(DirectorTest, ARestLeavesTheGameClockAndTheTimersWhereTheFramesWouldHave) {
    testsupport::startDirector(false);
    // The same scene on a 60 Hz clock for 5 s: every frame run, or resting whenever it may
    // (woken a frame before its next timer, as the browser's loop is).
    auto play = [](bool rest, int* rests) {
        Director::reset();
        double now = 100;
        Director::getInstance()->setTimeSource([&] { return now; });
        Scene* scene = Scene::create();
        ProbeNode* node = ProbeNode::create("n", nullptr);
        scene->addChild(node);
        std::vector<uint64_t> fired;
        node->schedule([&](float) { fired.push_back(Director::getInstance()->getGameFrames()); }, 1.25f, "timer");
        Director::getInstance()->runWithScene(scene);
        const double step = 1.0 / 60;
        double wakeAt = -1;
        for (int tick = 0; tick <= 300; ++tick) {
            now = 100 + tick * step;
            if (wakeAt >= 0) {
                // No frame while resting; the last tick wakes it (a touch) to compare the clocks.
                if (now < wakeAt - 1e-9 && tick < 300) continue;
                Director::getInstance()->endRest(now);
                wakeAt = -1;
            }
            Director::getInstance()->mainLoop();
            double toTimer = 0;
            if (rest && Director::getInstance()->isAtRest(&toTimer)) {
                wakeAt = now + std::max(0.0, toTimer - step);
                ++*rests;
            }
        }
        return std::make_pair(fired, Director::getInstance()->getGameFrames());
    };
    int rests = 0, none = 0;
    const auto plain = play(false, &none);
    const auto rested = play(true, &rests);
    EXPECT_GE(rests, 4);
    ASSERT_EQ(plain.first.size(), 4u);
    EXPECT_EQ(rested.first, plain.first);
    EXPECT_EQ(rested.second, plain.second);
}

TEST_F(DirectorTest, ARedrawAskedForOutsideAFrameWakesTheHost) {
    testsupport::startDirector(false);
    int wakes = 0;
    Director::getInstance()->setWakeHook([&] { ++wakes; });
    Scene* scene = Scene::create();
    ProbeNode* node = ProbeNode::create("n", nullptr);
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
    node->onUpdate = [&](float) { node->setPositionX(node->getPositionX() + 1); };
    node->scheduleUpdate();
    testsupport::runFrames(3);
    EXPECT_EQ(wakes, 0) << "changes made in frames wake nothing";
    node->unscheduleUpdate();
    testsupport::runFrames(1);
    node->setPositionX(50);  // as a page's callback would
    EXPECT_EQ(wakes, 1);
    node->setPositionY(5);
    EXPECT_EQ(wakes, 1) << "a redraw already asked for";
}

TEST_F(DirectorTest, AnInterpolatedNodeIsDrawnBetweenItsLastTwoGameFramesAndKeepsItsOwnValues) {
    ProbeScene* scene = ProbeScene::create("scene", nullptr);
    ProbeNode* node = ProbeNode::create("node", nullptr);
    ProbeNode* plain = ProbeNode::create("plain", nullptr);
    scene->addChild(node);
    scene->addChild(plain);
    director()->runWithScene(scene);
    node->setInterpolated(true);
    node->onUpdate = [&](float) {
        node->setPosition(node->getPositionX() + 12, 0);
        plain->setPositionX(node->getPositionX());
    };
    node->scheduleUpdate();

    // The fixed clock: every picture is on its game frame, drawn at the game's values.
    testsupport::runFrames(3);
    EXPECT_EQ(director()->getFrameBlend(), 1.0f);
    EXPECT_EQ(node->getDrawnPosition(), node->getPosition());

    // 120 Hz: a game frame every other picture, each drawn a quarter and three quarters of the way.
    double now = 5;
    director()->setTimeSource([&] { return now; });
    director()->setFixedDeltaTime(false);
    std::vector<float> drawn, own;
    for (int i = 0; i < 8; ++i) {
        now = 5 + i / 120.0;
        testsupport::runFrames(1);
        drawn.push_back(node->getDrawnPosition().x);
        own.push_back(node->getPositionX());
    }
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NEAR(drawn[i] - drawn[i - 1], 6.0f, 1e-3) << i;
    for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(std::fmod(own[i], 12.0f), 0.0f);  // whole game frames
    EXPECT_EQ(plain->getDrawnPosition(), plain->getPosition());
    EXPECT_GT(director()->getFrameBlend(), 0.0f);
    EXPECT_LT(director()->getFrameBlend(), 1.0f);

    // A jump that is no motion is drawn where it lands at once.
    node->setPosition(1000, 0);
    node->snapInterpolation();
    EXPECT_EQ(node->getDrawnPosition().x, 1000.0f);
    node->setInterpolated(false);
    EXPECT_FALSE(node->isInterpolated());
}
