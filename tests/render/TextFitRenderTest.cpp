// Texts that are longer than the box their screen gives them: the longest vehicle names in the
// unlock dialog's title, and the highest vehicle number beside the photo.
#include <gtest/gtest.h>
#include <string>

#include "GameMenu.h"
#include "MenuBox.h"
#include "VehicleMenuFixture.h"
#include "VehicleRows.h"
#include "engine/render/FrameCapture.h"
#include "support/FrameGrab.h"
#include "support/Headless.h"

namespace {

// The drawn text lies inside the label's box, and on one line.
void expectInsideBox(engine::Label* label, float lineHeight) {
    SCOPED_TRACE(label->getString());
    const engine::Size box = label->getContentSize();
    const engine::Rect text = label->getTextRect();
    EXPECT_EQ(box, label->getDimensions());
    EXPECT_GE(text.getMinX(), -0.01f);
    EXPECT_LE(text.getMaxX(), box.width + 0.01f);
    EXPECT_GT(text.size.width, box.width * 0.5f);  // shrunk to fit, not to nothing
    EXPECT_LT(text.size.height, lineHeight * 1.5f) << "one line, not wrapped";
}

TEST(TextFitRenderTest, LongUnlockTitlesAndTheLastVehicleNumberStayInTheirBoxes) {
    const struct {
        int vehicle;
        const char* file;
    } cases[] = {{7, "unlock-orange-off-road-car"}, {8, "unlock-yellow-off-road-car"},
                 {10, "unlock-green-station-wagon"}, {vehicles::kCount, "vehicle-last"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        GameMenu* menu = vehiclemenu::start(c.vehicle);
        ASSERT_NE(menu, nullptr);
        if (c.vehicle != vehicles::kCount) {
            menu->popUp();
            expectInsideBox(menu->getMenuBox()->getTextBarLabel(), 18);
        } else {
            const std::string last = std::to_string(vehicles::kCount);
            EXPECT_EQ(menu->getCarNumberLabel()->getString(), last + "/" + last);
            expectInsideBox(menu->getCarNumberLabel(), 15);
        }
        testsupport::Frame frame = testsupport::drawFrame();
        ASSERT_FALSE(frame.empty());
        engine::writePNG(testsupport::testOutputDir() + "/" + c.file + ".png", frame.width, frame.height, frame.rgba);
        testsupport::stopHeadless();
    }
}

}  // namespace
