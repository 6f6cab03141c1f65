/*
 * Builds a modal card as a layer with a text and button helper, and adds a one-shot callback for a
 * later frame. initCard must succeed before buttons are added or the card is shown, because it
 * creates the menu and the touch listener the other methods use. Entering a scene registers that
 * listener and leaving unregisters it. Both the card and the frame ticket hang from the running
 * scene, so their lifetime follows it.
 */
#include "services/ServiceCard.h"

#include "engine/app/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace services {

const char* const ServiceCard::kFont = "fonts/arial.ttf";

namespace {
const Color4B kBackdrop(12, 14, 26, 235);
const Color4B kText(255, 255, 255, 255);
}  // namespace

// Fails when the backdrop, menu or listener cannot be made. A title that cannot be loaded is no
// failure: _title just stays null.
bool ServiceCard::initCard(const std::string& title) {
    if (!initWithColor(kBackdrop)) return false;
    _menu = Menu::create();
    if (!_menu) return false;
    // With the menu at the origin, positions passed to addButton are card coordinates.
    _menu->setPosition(Vec2(0, 0));
    addChild(_menu, 1);

    _swallow = EventListenerTouchOneByOne::create();
    if (!_swallow) return false;
    // The card's own reference, released in the destructor, lets the listener outlast onExit and
    // be registered again.
    _swallow->retain();
    _swallow->setSwallowTouches(true);
    // Every touch that reaches the card (the card's own buttons see theirs first) ends here.
    _swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    _swallow->onTouchEnded = [this](Touch*, Event*) {
        if (_fallbackTap) _fallbackTap();
    };
    _title = addText(title, 30, Vec2(getContentSize().width / 2, getContentSize().height - 48));
    return true;
}

ServiceCard::~ServiceCard() {
    if (_swallow) _swallow->release();
}

Label* ServiceCard::addText(const std::string& text, float fontSize, const Vec2& position) {
    Label* label = Label::createWithTTF(text, kFont, fontSize, Size::ZERO, TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setTextColor(kText);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label->setPosition(position);
    addChild(label, 2);
    return label;
}

MenuItemImage* ServiceCard::addButton(const std::string& caption, const Vec2& position,
                                      const std::function<void()>& onTap) {
    MenuItemImage* item = MenuItemImage::create("button.png", "button_pressed.png", [onTap](Ref*) { onTap(); });
    if (!item) {
        // Only the first button that fails to load is kept. If CANCEL and then SHARE both fail, a
        // tap anywhere cancels.
        if (!_fallbackTap) _fallbackTap = onTap;
        return nullptr;
    }
    item->setScale(0.5f);
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setPosition(position);
    // The caption is a child of the item, so it is laid out in the unscaled box and shrinks with
    // it: size 34 shows as 17.
    const Size box = item->getContentSize();
    if (Label* label = Label::createWithTTF(caption, kFont, 34, box, TextHAlignment::CENTER, TextVAlignment::CENTER)) {
        label->setTextColor(kText);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        label->setPosition(Vec2(box.width / 2, box.height / 2));
        item->addChild(label, 1);
    }
    _menu->addItem(item);
    return item;
}

bool ServiceCard::showOnRunningScene() {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    scene->addChild(this, kZOrder);
    return true;
}

void ServiceCard::dismiss() {
    // A second call must not remove the card again.
    if (_dismissed) return;
    _dismissed = true;
    // Keep the card alive until the end of the frame: this may run inside its own handler.
    retain();
    autorelease();
    removeFromParent();
}

void ServiceCard::onEnter() {
    LayerColor::onEnter();
    if (_swallow && !_swallow->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_swallow, this);
}

void ServiceCard::onExit() {
    if (_swallow && _swallow->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(_swallow);
    LayerColor::onExit();
}

namespace {

class FrameTicket : public Node {
public:
    static FrameTicket* create(const std::function<void()>& function) {
        auto* ticket = createAutoreleased<FrameTicket>();
        if (ticket) {
            ticket->_function = function;
            ticket->_frame = Director::getInstance()->getTotalFrames();
        }
        return ticket;
    }
    void onEnter() override {
        Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override {
        // Waits while the count still equals the one stored by create: with 41 stored, an update
        // at 41 returns and one at 42 fires.
        if (Director::getInstance()->getTotalFrames() == _frame) return;
        std::function<void()> function = _function;
        // Keeps the ticket alive past its removal, which comes before the call so that the
        // function cannot run twice.
        retain();
        autorelease();
        removeFromParent();
        if (function) function();
    }

private:
    std::function<void()> _function;
    uint64_t _frame = 0;
};

}  // namespace

// An empty function is accepted: the ticket then just removes itself.
bool runNextFrame(const std::function<void()>& function) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return false;
    FrameTicket* ticket = FrameTicket::create(function);
    if (!ticket) return false;
    ticket->setVisible(false);
    scene->addChild(ticket);
    return true;
}

}  // namespace services
