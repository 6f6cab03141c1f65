#include "Control.h"
#include "Controls.h"

namespace {
// A pedal shows its pressed picture or its released one.
void showPressed(engine::Sprite* released, engine::Sprite* pressed, bool down) {
    pressed->setVisible(down);
    released->setVisible(!down);
}

// Both pedals are the same plate; a mark drawn over each says what it does: a green arrow
// forward on the accelerator, a red arrow back on the reverse pedal.
const char* const kPedalImage = "acceleration_pedal.png";
const char* const kPedalDownImage = "acceleration_pedal_down.png";
const char* const kGoMarkImage = "pedal_mark_go.png";
const char* const kBackMarkImage = "pedal_mark_back.png";
const int kMarkZ = 1;  // above both pictures of the pedal, so it shows released and held
const float kPedalScale = 0.35f;
const float kPedalInset = 80.0f;   // pedal centres from the left and right edges
const float kPedalHeight = 40.0f;

engine::Sprite* makePedal(const char* image, const engine::Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    if (!sprite) return nullptr;
    sprite->setScale(kPedalScale);
    sprite->setPosition(position);
    return sprite;
}
}  // namespace

Control* Control::create() {
    return engine::createAutoreleased<Control>();
}

Control::~Control() { Controls::shared().removeHeldListener(this); }

bool Control::init() {
    if (!engine::Layer::init()) return false;
    reversing = false;
    accelerating = false;
    Controls::shared().setTouched(Controls::Pedals{});  // a new race starts with both released

    float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Vec2 reversePos(kPedalInset, kPedalHeight);
    engine::Vec2 accelPos(width - kPedalInset, kPedalHeight);
    reversePedal = makePedal(kPedalImage, reversePos);
    reversePedalDown = makePedal(kPedalDownImage, reversePos);
    accelPedal = makePedal(kPedalImage, accelPos);
    accelPedalDown = makePedal(kPedalDownImage, accelPos);
    reverseMark = makePedal(kBackMarkImage, reversePos);
    accelMark = makePedal(kGoMarkImage, accelPos);
    if (!reversePedal || !reversePedalDown || !accelPedal || !accelPedalDown || !reverseMark || !accelMark)
        return false;

    addChild(reversePedal);
    addChild(reversePedalDown);
    addChild(accelPedal);
    addChild(accelPedalDown);
    // the marks only show; the touch areas stay the released pictures' boxes
    addChild(reverseMark, kMarkZ);
    addChild(accelMark, kMarkZ);
    reversePedalDown->setVisible(false);
    accelPedalDown->setVisible(false);

    auto* listener = engine::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { onTouchesEnded(t, e); };
    // No cancelled callback: a cancelled touch leaves both pedals as they are.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    // Keys and controllers: followed from the first frame (one may be held into the race) and
    // again whenever what they hold changes.
    Controls::shared().addHeldListener([this] { scheduleUpdate(); }, this);
    scheduleUpdate();
    return true;
}

void Control::onTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    handleTouches(touches, event);
}

void Control::onTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    handleTouches(touches, event);
}

void Control::onTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    handleTouches(touches, event);
}

void Control::handleTouches(const std::vector<engine::Touch*>& touches, engine::Event* event) {
    auto* touchEvent = dynamic_cast<engine::EventTouch*>(event);
    bool ended = touchEvent && touchEvent->getEventCode() == engine::EventTouch::EventCode::ENDED;

    // Each event decides both pedals from its own touches alone; the touch area of a pedal is
    // its released picture's box, also while that picture is hidden.
    bool reverseHit = false;
    bool accelHit = false;
    const engine::Rect reverseArea = reversePedal->getBoundingBox();
    const engine::Rect accelArea = accelPedal->getBoundingBox();
    for (engine::Touch* touch : touches) {
        engine::Vec2 location = touch->getLocation();
        if (reverseArea.containsPoint(location) && !ended) {
            reverseHit = true;
        } else if (accelArea.containsPoint(location) && !ended) {
            accelHit = true;
        }
    }
    reverse(reverseHit);
    accelerate(accelHit);
}

void Control::accelerate(bool down) {
    accelerating = down;
    showPressed(accelPedal, accelPedalDown, down || shownHeld.accelerate);
    Controls::shared().setTouched(Controls::Pedals{accelerating, reversing});
}

void Control::reverse(bool down) {
    reversing = down;
    showPressed(reversePedal, reversePedalDown, down || shownHeld.reverse);
    Controls::shared().setTouched(Controls::Pedals{accelerating, reversing});
}

void Control::update(float /*dt*/) {
    // A pedal held by a key or a controller shows pressed as a finger's does. Only a change of
    // what they hold is shown here; touches show theirs as they come.
    const Controls::Pedals held = Controls::shared().heldNow();
    if (held != shownHeld) {
        shownHeld = held;
        showPressed(accelPedal, accelPedalDown, accelerating || held.accelerate);
        showPressed(reversePedal, reversePedalDown, reversing || held.reverse);
    }
    // Nothing held and nothing shown held: nothing here can change until the controls say so.
    if (Controls::shared().held() == Controls::Pedals{} && shownHeld == Controls::Pedals{}) unscheduleUpdate();
}

bool Control::isAccelerating() {
    return accelerating;
}

bool Control::isReversing() {
    return reversing;
}
