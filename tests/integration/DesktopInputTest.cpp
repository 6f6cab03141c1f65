// Keyboard and game controller play: SDL events pushed into SDL's own queue go through the
// view to the key mapper, which holds the game's controls: a real race's pedals (shown pressed)
// and its pause button. Also the window's memory, fullscreen and F12 screenshots.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Control.h"
#include "Controls.h"
#include "DesktopInput.h"
#include "GameMenu.h"
#include "engine/platform/sdl/GLViewSDL.h"
#include "game/RaceFixture.h"
#include "support/Display.h"

namespace {

// SDL copies the event into its queue, so the callers' local structs may go at once. A full queue
// or an event filter makes the result other than 1. ASSERT_EQ returns only from this helper: the
// test is marked failed but goes on.
void pushEvent(SDL_Event& e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// Queues the key change only; the mapper sees it when a later runFrames handles the queue, so
// several calls before one runFrames land in the same frame. Fields not set here stay zero, among
// them the repeat flag, so a press counts as a first press and not as the keyboard's auto-repeat.
void pushKey(SDL_Keycode key, bool down, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    pushEvent(e);
}

// The pad number is what SDL calls the instance id. The tests choose it freely and open no device,
// so a button must count by the id in its event alone.
void pushButton(int32_t pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = Uint8(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    pushEvent(e);
}

// Travel is a fraction from 0 to 1 of SDL's axis range, whose top is 32767: 0.25 becomes 8191 and
// 0.35 becomes 11468, the fraction cut off. Above 1 the value would no longer fit a Sint16.
void pushTrigger(int32_t pad, SDL_GameControllerAxis axis, double travel) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(travel * 32767);
    pushEvent(e);
}

// Blocks until the program ends. The line goes through a shell, so callers put quotes around
// paths, and the video driver is set for that one command without touching this process's
// environment. A result of -1 means there was no normal exit to take a code from.
int runVelmora(const std::string& arguments) {
    const std::string command = "SDL_VIDEODRIVER=offscreen " + std::string(VELMORA_BIN_DIR) + "/velmora " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class DesktopInputTest : public ::testing::Test {
protected:
    void start(bool withGL = false) {
        dataDir = testsupport::startHeadless(withGL);
        // The false here is true in the tests that check window.conf.
        input = std::make_unique<DesktopInput>(DesktopInput::Config{dataDir, false, WindowSettings{}});
        // Drops what starting up left in the queue before attaching, so that the events a test
        // pushes are the first ones this input gets.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input->attach();
        engine::Director::getInstance()->setAfterDrawHook([this](uint64_t) { input->afterDraw(); });
    }
    void SetUp() override { start(); }
    // The hook goes first because it calls through the input pointer, which reset() makes null.
    // The input goes next, while the headless setup it was attached to still stands.
    void TearDown() override {
        engine::Director::getInstance()->setAfterDrawHook(nullptr);
        input.reset();
        testsupport::stopHeadless();
    }
    // Starts the race at the first call and hands out the same one afterwards, so a test can do
    // something before there is a race, as the menu test does. A failed start gives null, so tests
    // check for it once before using helpers that dereference the result.
    TestRace* race() {
        if (!_race) _race = racefixture::startRace(1);
        return _race;
    }
    // The pedals as the race's car reads them, and as its pedal layer shows them.
    void expectPedals(bool accel, bool reverse) {
        EXPECT_EQ(Controls::shared().accelerating(), accel);
        EXPECT_EQ(Controls::shared().reversing(), reverse);
        Control* pedals = race()->getControl();
        // Each pedal is two nodes, pressed and unpressed, and exactly one may show. Checking both
        // catches a pedal drawn twice or not at all.
        EXPECT_EQ(pedals->getAccelPedalDown()->isVisible(), accel);
        EXPECT_EQ(pedals->getAccelPedal()->isVisible(), !accel);
        EXPECT_EQ(pedals->getReversePedalDown()->isVisible(), reverse);
        EXPECT_EQ(pedals->getReversePedal()->isVisible(), !reverse);
    }
    // Counts the touches the engine holds as still down. It must be back at 0 once the keys are
    // up, or a press would outlive its key.
    size_t activeTouches() const { return engine::Director::getInstance()->getEventDispatcher()->getActiveTouchCount(); }
    bool pausePanelShown() { return race()->getHud()->getStageMenu()->getPanel()->isVisible(); }

    std::string dataDir;
    std::unique_ptr<DesktopInput> input;
    // Not owned: the fixture never deletes it. start() leaves it alone, so a test that starts
    // again must set it to null itself.
    TestRace* _race = nullptr;
};

TEST_F(DesktopInputTest, EachPedalKeyHoldsItsPedalUntilReleased) {
    ASSERT_NE(race(), nullptr);
    const struct { SDL_Keycode key; bool accel; } keys[] = {
        {SDLK_RIGHT, true}, {SDLK_d, true}, {SDLK_UP, true}, {SDLK_LEFT, false}, {SDLK_a, false}, {SDLK_DOWN, false},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(SDL_GetKeyName(k.key));
        pushKey(k.key, true);
        // Three frames with no further key event show that the pedal stays down by itself and does
        // not need repeated presses.
        testsupport::runFrames(3);
        expectPedals(k.accel, !k.accel);
        EXPECT_TRUE((k.accel ? race()->getControl()->getAccelPedalDown() : race()->getControl()->getReversePedalDown())
                        ->isVisible());
        pushKey(k.key, false);
        testsupport::runFrames(1);
        expectPedals(false, false);
        EXPECT_EQ(activeTouches(), 0u);
    }
}

TEST_F(DesktopInputTest, BothPedalsHeldTogetherAndReleasedOneByOne) {
    ASSERT_NE(race(), nullptr);
    pushKey(SDLK_RIGHT, true);
    pushKey(SDLK_LEFT, true);
    testsupport::runFrames(1);
    expectPedals(true, true);

    // A second key on the same pedal keeps it held when the first is let go.
    pushKey(SDLK_d, true);
    // The accelerator is held by Right and D here, and this leaves D. Only when D goes up as well,
    // further down, may the pedal rise, so the keys must be tracked one by one and not as a single
    // flag.
    pushKey(SDLK_RIGHT, false);
    testsupport::runFrames(1);
    expectPedals(true, true);

    // Letting go of one pedal keeps the other held, unlike lifting a finger.
    pushKey(SDLK_LEFT, false);
    testsupport::runFrames(1);
    expectPedals(true, false);
    pushKey(SDLK_LEFT, true);
    testsupport::runFrames(1);
    expectPedals(true, true);
    pushKey(SDLK_d, false);
    testsupport::runFrames(1);
    expectPedals(false, true);
    pushKey(SDLK_LEFT, false);
    testsupport::runFrames(1);
    expectPedals(false, false);
    EXPECT_EQ(activeTouches(), 0u);
}

TEST_F(DesktopInputTest, HeldAcceleratorDrivesTheCar) {
    ASSERT_NE(race(), nullptr);
    const float start = race()->getCar()->getPosition();
    pushKey(SDLK_RIGHT, true);
    // 240 game frames are 4 seconds at 60 a second. The 100 asked for below is one metre in the
    // distance the display rate test works out from the same position.
    testsupport::runFrames(240);
    EXPECT_GT(race()->getCar()->getPosition(), start + 100);
}

TEST_F(DesktopInputTest, PauseKeysOpenThePausePanelAndPressResumeOnIt) {
    for (SDL_Keycode key : {SDLK_p, SDLK_ESCAPE}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        // SetUp has started once already; this gives each key a fresh setup, so the second key
        // does not inherit the first one's race.
        start();
        // Without this, race() would hand back the pointer to the race of the previous round.
        _race = nullptr;
        ASSERT_NE(race(), nullptr);
        EXPECT_FALSE(pausePanelShown());
        pushKey(key, true);
        testsupport::runFrames(1);
        EXPECT_TRUE(pausePanelShown());
        EXPECT_TRUE(race()->isPaused());
        // The race is frozen: holding the accelerator moves nothing.
        const float x = race()->getCar()->getPosition();
        pushKey(key, false);
        pushKey(SDLK_RIGHT, true);
        testsupport::runFrames(30);
        // Exact equality is meant: with no step run, the float must not change by a single bit.
        EXPECT_EQ(race()->getCar()->getPosition(), x);
        // Let go while still paused, so the car is not already accelerating when the race resumes.
        pushKey(SDLK_RIGHT, false);
        testsupport::runFrames(1);

        // The same key again presses RESUME: the panel closes and the race runs on.
        pushKey(key, true);
        testsupport::runFrames(1);
        pushKey(key, false);
        EXPECT_FALSE(pausePanelShown());
        EXPECT_FALSE(race()->isPaused());
        pushKey(SDLK_RIGHT, true);
        testsupport::runFrames(240);
        EXPECT_GT(race()->getCar()->getPosition(), x + 50);
        pushKey(SDLK_RIGHT, false);
        testsupport::runFrames(1);
    }
}

TEST_F(DesktopInputTest, KeysInTheMenusPressNothingAndAPedalHeldIntoARaceIsPressedThere) {
    engine::Director::getInstance()->runWithScene(GameMenu::createScene());
    // Lets the menu become the running scene before its pointer is taken for the comparison below.
    testsupport::runFrames(2);
    engine::Scene* menu = engine::Director::getInstance()->getRunningScene();
    pushKey(SDLK_RIGHT, true);
    pushKey(SDLK_ESCAPE, true);
    testsupport::runFrames(3);
    EXPECT_EQ(activeTouches(), 0u) << "no touch reaches the menu";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), menu);
    // A scene change under way would show here even before the running scene differs.
    EXPECT_EQ(engine::Director::getInstance()->getNextScene(), nullptr);

    ASSERT_NE(race(), nullptr);  // Right is still held
    testsupport::runFrames(1);
    // No key event came since the race began, so the pedal can only be down because the held key
    // was remembered from the menu.
    expectPedals(true, false);
    pushKey(SDLK_RIGHT, false);
    testsupport::runFrames(1);
    expectPedals(false, false);
}

TEST_F(DesktopInputTest, ControllerButtonsAndStart) {
    ASSERT_NE(race(), nullptr);
    pushButton(3, SDL_CONTROLLER_BUTTON_A, true);
    testsupport::runFrames(1);
    expectPedals(true, false);
    pushButton(3, SDL_CONTROLLER_BUTTON_B, true);
    testsupport::runFrames(1);
    expectPedals(true, true);
    pushButton(3, SDL_CONTROLLER_BUTTON_A, false);
    pushButton(3, SDL_CONTROLLER_BUTTON_B, false);
    testsupport::runFrames(1);
    expectPedals(false, false);

    pushButton(3, SDL_CONTROLLER_BUTTON_START, true);
    testsupport::runFrames(1);
    EXPECT_TRUE(pausePanelShown());
}

TEST_F(DesktopInputTest, TriggersPressAboveThirtyPercentAndReleaseBelowTwenty) {
    ASSERT_NE(race(), nullptr);
    // The order matters, as each row starts from the state the one before left. The value 0.25
    // stands twice: coming from rest it is under 0.30 and does not press, coming from 0.35 it is
    // over 0.20 and does not release. The gap keeps a trigger resting near one threshold from
    // flickering.
    const struct { SDL_GameControllerAxis axis; double travel; bool held; } steps[] = {
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.25, false},  // below the press point
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.35, true},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.25, true},   // between the two: stays held
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.15, false},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9, true},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << "axis " << s.axis << " at " << s.travel);
        pushTrigger(7, s.axis, s.travel);
        testsupport::runFrames(1);
        const bool accel = s.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // The other pedal is expected up in every row, which works because the right trigger is
        // released at 0.15 before the left one is pulled.
        expectPedals(accel && s.held, !accel && s.held);
    }
}

TEST_F(DesktopInputTest, UnpluggedControllerLetsGoOfItsPedals) {
    ASSERT_NE(race(), nullptr);
    // Controller 5 now holds both pedals, one by trigger and one by button, and controller 6
    // shares the accelerator.
    pushTrigger(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0);
    pushButton(5, SDL_CONTROLLER_BUTTON_B, true);
    pushButton(6, SDL_CONTROLLER_BUTTON_A, true);  // another controller
    testsupport::runFrames(1);
    expectPedals(true, true);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // No button or axis release is pushed for controller 5, so the removal alone has to drop both
    // of its holds.
    removed.cdevice.which = 5;
    pushEvent(removed);
    testsupport::runFrames(1);
    expectPedals(true, false);  // controller 6 still holds the accelerator
    EXPECT_TRUE(input->acceleratorHeld());
    EXPECT_FALSE(input->reverseHeld());

    // Plugging in a device that cannot be opened changes nothing.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    // In an added event SDL gives a device index here, not the instance id the other controller
    // events carry.
    added.cdevice.which = 99;
    pushEvent(added);
    testsupport::runFrames(1);
    expectPedals(true, false);
}

TEST(DesktopScreenshot, F12SavesTheFrameIntoTheDataFolder) {
    // displayMissing() gives the reason as text, empty when there is a display. No display is a
    // skip, but a display without a GL context is a failure.
    if (!testsupport::displayMissing().empty()) GTEST_SKIP() << testsupport::displayMissing();
    std::string dataDir = testsupport::startHeadless(true);
    if (!testsupport::view() || !testsupport::view()->isOpenGLReady()) {
        testsupport::stopHeadless();
        FAIL() << "the display is there but the offscreen GL context could not be made";
    }
    {
        // Lives in its own block so that it is destroyed before stopHeadless() below.
        DesktopInput input(DesktopInput::Config{dataDir, false, WindowSettings{}});
        input.attach();
        engine::Director::getInstance()->setAfterDrawHook([&](uint64_t) { input.afterDraw(); });
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        ASSERT_NE(racefixture::startRace(1), nullptr);
        pushKey(SDLK_F12, true);
        pushKey(SDLK_F12, false);
        pushKey(SDLK_F12, true);  // one frame, one screenshot
        testsupport::runFrames(1);
        // The key must go up in between, or the next F12 would not be a new press.
        pushKey(SDLK_F12, false);
        testsupport::runFrames(1);
        const std::string first = input.lastScreenshot();
        pushKey(SDLK_F12, true);
        testsupport::runFrames(1);
        const std::string second = input.lastScreenshot();  // never over the first, even in the same second
        // The hook refers to the local input, so it is taken out before the checks, where a failed
        // ASSERT leaves the block and destroys that input.
        engine::Director::getInstance()->setAfterDrawHook(nullptr);

        ASSERT_FALSE(first.empty());
        EXPECT_NE(first, second);
        EXPECT_EQ(std::filesystem::path(first).parent_path(), std::filesystem::path(dataDir));
        // rfind from position 0 can match only at the very start, so 0 means the name begins with
        // this prefix.
        EXPECT_EQ(std::filesystem::path(first).filename().string().rfind("screenshot-", 0), 0u);
        SDL_Surface* image = IMG_Load(first.c_str());
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, 480);
        EXPECT_EQ(image->h, 320);
        SDL_FreeSurface(image);
        EXPECT_TRUE(std::filesystem::exists(second));
    }
    testsupport::stopHeadless();
}

// A real SDL window (on the offscreen video driver): fullscreen toggles and window.conf.
TEST(DesktopWindow, FullscreenKeysAndResizesAreRemembered) {
    if (!testsupport::displayMissing().empty()) GTEST_SKIP() << testsupport::displayMissing();
    std::string dataDir = testsupport::startHeadless();
    engine::GLViewSDL* view = engine::GLViewSDL::createWithRect("MultiRes", engine::Rect(0, 0, 1000, 600));
    if (!view) {
        testsupport::stopHeadless();
        FAIL() << "the display is there but a window of 1000 x 600 could not be made: " << SDL_GetError();
    }
    // From here on the director draws to this real window in place of the headless view.
    engine::Director::getInstance()->setOpenGLView(view);
    view->setDesignResolutionSize(480, 320, engine::ResolutionPolicy::EXACT_FIT);
    {
        DesktopInput input(DesktopInput::Config{dataDir, true, WindowSettings{}});
        input.attach();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

        pushKey(SDLK_F11, true);
        testsupport::runFrames(1);
        ASSERT_TRUE(view->isFullscreen());
        // Read back while the input still lives: the file is written at the toggle, not just at
        // the end.
        EXPECT_TRUE(WindowSettings::load(dataDir).fullscreen);

        pushKey(SDLK_F11, false);
        pushKey(SDLK_RETURN, true, KMOD_LALT);
        testsupport::runFrames(1);
        EXPECT_FALSE(view->isFullscreen());
        EXPECT_FALSE(WindowSettings::load(dataDir).fullscreen);
        pushKey(SDLK_RETURN, false, KMOD_LALT);
        pushKey(SDLK_RETURN, true);  // Enter alone is no toggle
        testsupport::runFrames(1);
        EXPECT_FALSE(view->isFullscreen());

        SDL_Event resized{};
        resized.type = SDL_WINDOWEVENT;
        resized.window.event = SDL_WINDOWEVENT_RESIZED;
        // The event names the view's own window. Pushing it does not resize that window, so the
        // 800 x 500 saved below comes from the event's numbers.
        resized.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(view->getSDLWindow()));
        resized.window.data1 = 800;
        resized.window.data2 = 500;
        pushEvent(resized);
        testsupport::runFrames(1);
        WindowSettings saved = WindowSettings::load(dataDir);
        EXPECT_EQ(saved.width, 800);
        EXPECT_EQ(saved.height, 500);

        pushKey(SDLK_F11, true);  // goes back to fullscreen and is left there
        testsupport::runFrames(1);
        // With the file gone, whatever is loaded after the block was written when the input was
        // destroyed. The size must still be 800 x 500, the windowed one, although the window is
        // fullscreen by then.
        std::filesystem::remove(dataDir + "/window.conf");
    }
    // At the end the last state is written again.
    WindowSettings last = WindowSettings::load(dataDir);
    EXPECT_TRUE(last.fullscreen);
    EXPECT_EQ(last.width, 800);
    EXPECT_EQ(last.height, 500);
    testsupport::stopHeadless();
}

// The real program, windowed: a second launch opens the window as the first one left it.
TEST(DesktopWindow, TheGameOpensItsWindowAsItWasLeft) {
    const std::string dataDir = testsupport::makeFreshDataDir();
    const std::string shot = dataDir + "/frame.png";
    ASSERT_EQ(runVelmora("--data-dir '" + dataDir + "' --window 640x400 --frames 2"), 0);
    WindowSettings left = WindowSettings::load(dataDir);
    EXPECT_EQ(left.width, 640);
    EXPECT_EQ(left.height, 400);
    EXPECT_FALSE(left.fullscreen);

    // No --window this time: the size can come only from what the first launch left in the same
    // data folder.
    ASSERT_EQ(runVelmora("--data-dir '" + dataDir + "' --frames 2 --screenshot '" + shot + "'"), 0);
    SDL_Surface* image = IMG_Load(shot.c_str());
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, 640);  // the frame is the remembered window's
    EXPECT_EQ(image->h, 400);
    SDL_FreeSurface(image);
}

TEST(DesktopWindow, AWindowLargerThanTheScreenIsShrunkToFit) {
    if (!testsupport::displayMissing().empty()) GTEST_SKIP() << testsupport::displayMissing();
    std::string dataDir = testsupport::startHeadless();
    engine::GLViewSDL* view = engine::GLViewSDL::createWithRect("MultiRes", engine::Rect(0, 0, 6000, 5000));
    if (!view) {
        testsupport::stopHeadless();
        FAIL() << "the display is there but a window of 6000 x 5000 could not be made: " << SDL_GetError();
    }
    engine::Director::getInstance()->setOpenGLView(view);
    SDL_Window* window = static_cast<SDL_Window*>(view->getSDLWindow());
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable), 0) << SDL_GetError();
    // On a screen this wide nothing would have to shrink and the checks below would prove nothing.
    ASSERT_LT(usable.w, 6000);
    WindowSettings remembered;
    remembered.width = 6000;
    remembered.height = 5000;
    {
        DesktopInput input(DesktopInput::Config{dataDir, true, remembered});
        input.attach();
        int w = 0, h = 0;
        // Asks SDL for the real size, so the window itself must have shrunk and not just the
        // settings, which are checked after it.
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, usable.w);
        EXPECT_EQ(h, usable.h);
        EXPECT_EQ(input.window().width, usable.w);
    }
    // The fitted size replaces the 6000 x 5000 that was remembered.
    EXPECT_EQ(WindowSettings::load(dataDir).height, usable.h);
    testsupport::stopHeadless();
}

// chooseWindow works on plain values, so this test needs no display and has no skip.
TEST(DesktopWindow, CommandLineOverridesTheRememberedWindow) {
    WindowSettings remembered;
    remembered.width = 1280;
    remembered.height = 720;
    remembered.fullscreen = true;
    // A size from the command line also ends a remembered fullscreen, unless fullscreen is asked
    // for along with it.
    const struct { bool sizeGiven; bool fullscreenGiven; int w, h; bool fullscreen; } cases[] = {
        {false, false, 1280, 720, true},  // as it was left
        {true, false, 800, 480, false},   // --window: a window of that size
        {true, true, 800, 480, true},     // both
        {false, true, 1280, 720, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sizeGiven << c.fullscreenGiven);
        // 800 x 480 is passed in every case, so the rows without a given size also show that it is
        // then ignored.
        WindowSettings chosen = DesktopInput::chooseWindow(remembered, c.sizeGiven, engine::Size(800, 480), c.fullscreenGiven);
        EXPECT_EQ(chosen.width, c.w);
        EXPECT_EQ(chosen.height, c.h);
        EXPECT_EQ(chosen.fullscreen, c.fullscreen);
    }
    // The table remembers fullscreen throughout, so its last row cannot tell a flag that works
    // from one that is ignored. Starting from a remembered window can.
    remembered.fullscreen = false;
    EXPECT_TRUE(DesktopInput::chooseWindow(remembered, false, engine::Size(800, 480), true).fullscreen);
}

}  // namespace
