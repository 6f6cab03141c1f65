#pragma once
// The vehicle selection screen drawn for real: headless with an offscreen GL context, with a
// given vehicle selected, run for its first frame.
#include <gtest/gtest.h>

#include "GameMenu.h"
#include "StoreKeys.h"
#include "game/RaceFixture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace vehiclemenu {

// Starts the screen on vehicle `vehicle` (1-51) and returns its menu layer; null, with the
// test marked failed, when there is no GL context or the scene holds no menu.
inline GameMenu* start(int vehicle) {
    testsupport::startHeadless(true);
    if (!testsupport::view()->isOpenGLReady()) {
        ADD_FAILURE() << "no offscreen GL context";
        return nullptr;
    }
    racefixture::storeInt(storekeys::selectedCar(), vehicle);
    engine::Scene* scene = GameMenu::createScene();
    auto* menu = dynamic_cast<GameMenu*>(scene->getChildren().front());
    if (!menu) {
        ADD_FAILURE() << "the vehicle selection scene holds no GameMenu";
        return nullptr;
    }
    engine::Director::getInstance()->runWithScene(scene);
    testsupport::runFrames(1);
    return menu;
}

}  // namespace vehiclemenu
