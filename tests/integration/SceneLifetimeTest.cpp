#include <gtest/gtest.h>
#include <functional>

#include "GameMenu.h"
#include "TerrainMenu.h"
#include "engine/engine.h"
#include "support/Headless.h"

namespace {

// A selection scene built and dropped without ever being shown (a scene change that was
// replaced by another before its frame): nothing of it may stay behind in the dispatcher,
// where the next touch would call into the freed layer.
TEST(SceneLifetimeTest, ASelectionSceneBuiltButNeverEnteredLeavesNoListenerBehind) {
    const struct {
        const char* name;
        std::function<engine::Scene*()> make;
    } scenes[] = {{"vehicle selection", [] { return GameMenu::createScene(); }},
                  {"terrain selection", [] { return TerrainMenu::createScene(); }}};
    for (const auto& s : scenes) {
        SCOPED_TRACE(s.name);
        testsupport::startHeadless();
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(engine::Scene::create());
        testsupport::runFrames(1);
        engine::EventDispatcher* dispatcher = director->getEventDispatcher();
        const size_t before = dispatcher->getListenerCount();

        engine::Scene* unused = s.make();
        ASSERT_NE(unused, nullptr);
        ASSERT_FALSE(unused->getChildren().empty());
        // Built, not entered: a touch on its photo is not its to take.
        testsupport::view()->touchBegan(1, engine::Vec2(240, 200));
        testsupport::view()->touchEnded(1, engine::Vec2(240, 200));
        testsupport::runFrames(1);  // the pool lets go of the scene: it is freed here
        EXPECT_EQ(dispatcher->getListenerCount(), before);

        // The next touches find nothing of it (under the sanitizer a freed layer would be read).
        testsupport::view()->touchBegan(2, engine::Vec2(240, 200));
        testsupport::view()->touchEnded(2, engine::Vec2(240, 200));
        testsupport::runFrames(2);
        testsupport::stopHeadless();
    }
}

}  // namespace
