#include "SelectionBuilder.h"

#include "MenuBox.h"
#include "MenuWidgets.h"

using namespace engine;
using namespace menuwidgets;

namespace {

// Name and cost lines: "Helvetica" 25 in a 512 x 32 box, centred and top aligned.
Label* wideLine(const std::string& text) {
    return Label::createWithSystemFont(text, "Helvetica", 25, Size(512, 32), TextHAlignment::CENTER,
                                       TextVAlignment::TOP);
}

}  // namespace

PhotoTouch::~PhotoTouch() {
    // Null when create was never reached, for example because the scene's init stopped early.
    if (!listener) return;
    // A scene that was built but never entered (or never left) still has its listener
    // registered, and the listener calls into that scene.
    if (listener->isRegistered()) Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

void PhotoTouch::create(Node* scene, Sprite* photo, std::function<void()> onPhoto) {
    listener = EventListenerTouchOneByOne::create();
    // This reference keeps the listener alive after exit has removed it from the dispatcher, so
    // that enter can register the same object again.
    listener->retain();
    listener->setSwallowTouches(true);
    // The scene and the photo are captured as plain pointers, so the listener must be out of the
    // dispatcher before either is destroyed.
    listener->onTouchBegan = [scene, photo, onPhoto](Touch* touch, Event*) {
        if (!scene->isRunning()) return false;  // built, not yet shown: the touch is not ours
        if (photo->getBoundingBox().containsPoint(touch->getLocation())) onPhoto();
        return true;
    };
    photo->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 30);
}

void PhotoTouch::enter(Node* layer, bool leaving) {
    // On the first entry create has already registered the listener; the check keeps it from being
    // added twice.
    if (listener && !listener->isRegistered() && !leaving)
        layer->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 30);
}

void PhotoTouch::exit(Node* layer) {
    if (listener && listener->isRegistered()) layer->getEventDispatcher()->removeEventListener(listener);
}

bool buildSelection(Layer* layer, const SelectionLayout& layout, const SelectionWidgets& w) {
    w.padlockSprite = placed(loadSprite("padlock.png"), 0.5f, Vec2(0, 0), Vec2(320, 160));
    w.padlockSprite->setVisible(false);

    w.coinsAmountLabel = BalanceBar::makeLabel(layout.balance);

    // Left of the card's middle by as much as keeps the longest line (a seven-digit price) clear
    // of the number plate in the card's bottom-right corner.
    w.costLabel = placed(wideLine(""), 1.0f, Vec2(0.5f, 0.5f), Vec2(238, 30));
    w.costLabel->setVisible(false);

    // High enough that the capitals clear the photo's frame below, under the balance bar.
    w.nameLabel = placed(wideLine(""), 1.0f, Vec2(0.5f, 0.5f), Vec2(240, 255));

    w.numberLabel = Label::createWithSystemFont(layout.numberText, "Helvetica", 15, Size(50, 20),
                                                TextHAlignment::CENTER, TextVAlignment::TOP);
    placed(w.numberLabel, 1.0f, Vec2(0.5f, 0.5f), Vec2(370, 100));

    const BalanceBar balanceBar = BalanceBar::around(w.coinsAmountLabel);

    w.photoSprite = placed(loadSprite(layout.photoImage), 0.6f, Vec2(0.5f, 0.7f), Vec2(240, 200));

    if (layout.showIfLocked) layout.showIfLocked();

    w.photoTouch.create(layer, w.photoSprite, layout.popUp);

    balanceBar.addTo(layer);
    layer->addChild(w.photoSprite);
    w.photoSprite->addChild(w.costLabel);
    layer->addChild(w.padlockSprite);
    layer->addChild(w.nameLabel);
    layer->addChild(w.numberLabel);

    MenuItemImage* videoItem =
        placed(imageButton("watch_button.png", "watch_button_p.png", layout.video), 0.5f, Vec2(0, 0), Vec2(176, 281));
    MenuItemImage* leftArrow =
        placed(imageButton("arrow.png", "arrow_pressed.png", layout.previous), 0.5f, Vec2(0, 0), Vec2(24, 150));
    MenuItemImage* rightArrow =
        placed(imageButton("r_arrow.png", "r_arrow_pressed.png", layout.next), 0.5f, Vec2(1, 0), Vec2(456, 150));
    MenuItemImage* nextItem = captionButton("NEXT", layout.forward, Vec2(328, 50));
    MenuItemImage* backItem = captionButton(layout.backCaption, layout.back, Vec2(24, 50));
    MenuItemImage* coinsItem = captionButton("COINS", layout.coins, Vec2(176, 50));

    Menu* menu = Menu::create(videoItem, leftArrow, rightArrow, nextItem, backItem, coinsItem);
    menu->setPosition(Vec2(0, 0));
    layer->addChild(menu);

    w.menuBox = MenuBox::create(layout.dialogKind, menu, layout.owner);
    if (!w.menuBox) return false;
    layer->addChild(w.menuBox);  // last, so it is drawn over everything
    return true;
}
