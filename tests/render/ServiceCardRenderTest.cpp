// The service cards on screen: the dark card covers the whole scene, the countdown number and
// the buttons are drawn where the player taps them. Writes service_video_card.png,
// service_video_card_closable.png and service_share_card.png to the test output folder.
#include <gtest/gtest.h>

#include "engine/app/Director.h"
#include "engine/render/FrameCapture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "services/RewardedVideo.h"
#include "services/ServiceCard.h"
#include "services/SocialNetwork.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

using namespace engine;
using testsupport::colourDistance;

namespace {

// Each test opens a service card over a plainly coloured scene, grabs a frame and judges it by
// pixel colours. The fixture starts the engine with an offscreen GL context and fills the scene
// with this colour, so any sampled pixel still close to it means the card left a gap. For the
// card's own parts, worldBox turns a node into a box in design points and drawnShare measures how
// much of that box differs from the backdrop. A frame is a copy, so it has to be grabbed again
// after the card changes.
const Color4B kSceneColour(0, 220, 0, 255);  // a bright green nothing on the cards uses

class ServiceCardRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::startHeadless(true);
        ASSERT_TRUE(testsupport::view()->isOpenGLReady()) << "no offscreen GL context";
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(kSceneColour));
        Director::getInstance()->runWithScene(scene);
        testsupport::runFrames(1);
    }
    void TearDown() override {
        services::RewardedVideo::setListener(nullptr);
        testsupport::stopHeadless();
    }

    // Searches only the direct children of the running scene and gives null when no card is up, so
    // the tests assert on it before they use it.
    static services::ServiceCard* card() {
        for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
            if (auto* c = dynamic_cast<services::ServiceCard*>(child)) return c;
        return nullptr;
    }
    // The distance sums the differences of red, green and blue. The scene colour dimmed to half,
    // (0, 110, 0), is 110 away and no longer counts as the scene.
    static bool showsScene(const uint8_t* p) { return colourDistance(p, kSceneColour.r, kSceneColour.g, kSceneColour.b) < 60; }
    // Share of pixels inside a box (design points) that differ from the card's backdrop.
    static float drawnShare(const testsupport::Frame& frame, const Rect& box) {
        // The reference colour comes from the left edge at mid-height, so no text or button may be
        // drawn there.
        const uint8_t* backdrop = frame.at(2, 160);
        int drawn = 0, total = 0;
        // One pixel is left off at each side to keep blended edges out of the share: a box from x
        // = 10 to 20 is read in columns 11 to 18. The box must lie within the 480 x 320 frame, as
        // at() does not check its arguments.
        for (int y = int(box.getMinY()) + 1; y < int(box.getMaxY()) - 1; ++y)
            for (int x = int(box.getMinX()) + 1; x < int(box.getMaxX()) - 1; ++x) {
                ++total;
                // Design points count y upwards and frame rows count down, so y = 0 is row 319.
                if (colourDistance(frame.at(x, 319 - y), backdrop[0], backdrop[1], backdrop[2]) > 60) ++drawn;
            }
        // A box too small to hold a pixel gives 0, which fails the "drawn" checks instead of
        // dividing by zero.
        return total ? float(drawn) / float(total) : 0.0f;
    }
    // A bounding box is in the parent's coordinates, so both corners go through the parent, which
    // must exist. The result fits as long as no ancestor is rotated.
    static Rect worldBox(Node* node) {
        const Rect local = node->getBoundingBox();
        const Vec2 a = node->getParent()->convertToWorldSpace(local.origin);
        const Vec2 b = node->getParent()->convertToWorldSpace(Vec2(local.getMaxX(), local.getMaxY()));
        return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    // Samples every fourth column and row, 120 x 80 = 9600 pixels of a 480 x 320 frame.
    static int scenePixels(const testsupport::Frame& frame) {
        int n = 0;
        for (int y = 0; y < frame.height; y += 4)
            for (int x = 0; x < frame.width; x += 4) n += showsScene(frame.at(x, y));
        return n;
    }
};

TEST_F(ServiceCardRenderTest, TheVideoCardCoversTheSceneAndShowsItsCountdownThenClose) {
    services::RewardedVideo::show("v4vc");
    testsupport::runFrames(1);
    testsupport::Frame frame = testsupport::drawFrame();
    ASSERT_EQ(frame.width, 480);
    writePNG(testsupport::testOutputDir() + "/service_video_card.png", frame.width, frame.height, frame.rgba);
    EXPECT_EQ(scenePixels(frame), 0);  // not one pixel of the scene shows through unchanged
    ASSERT_NE(card(), nullptr);
    Label* number = nullptr;
    for (Node* child : card()->getChildren())
        if (auto* label = dynamic_cast<Label*>(child); label && label->getString() == "3") number = label;
    ASSERT_NE(number, nullptr);
    EXPECT_GT(drawnShare(frame, worldBox(number)), 0.1f);
    EXPECT_GT(drawnShare(frame, worldBox(card()->getTitle())), 0.1f);

    // 180 frames of the fixed 1/60 s clock are three seconds, the length of the countdown.
    testsupport::runFrames(3 * 60);
    frame = testsupport::drawFrame();
    writePNG(testsupport::testOutputDir() + "/service_video_card_closable.png", frame.width, frame.height, frame.rgba);
    Node* close = card()->getMenu()->getChildren().at(0);
    ASSERT_TRUE(close->isVisible());
    EXPECT_GT(drawnShare(frame, worldBox(close)), 0.6f);
    EXPECT_LT(drawnShare(frame, worldBox(number)), 0.05f);  // the number is gone
}

TEST_F(ServiceCardRenderTest, TheShareCardShowsItsQuestionAndBothButtons) {
    services::SocialNetwork::requestPublishPermissions({"publish_actions"});
    testsupport::Frame frame = testsupport::drawFrame();
    writePNG(testsupport::testOutputDir() + "/service_share_card.png", frame.width, frame.height, frame.rgba);
    EXPECT_EQ(scenePixels(frame), 0);
    ASSERT_NE(card(), nullptr);
    EXPECT_GT(drawnShare(frame, worldBox(card()->getTitle())), 0.1f);
    // The count comes first because the loop below would pass without checking anything on an
    // empty menu.
    ASSERT_EQ(card()->getMenu()->getChildren().size(), 2u);
    for (Node* button : card()->getMenu()->getChildren()) EXPECT_GT(drawnShare(frame, worldBox(button)), 0.6f);
}

}  // namespace
