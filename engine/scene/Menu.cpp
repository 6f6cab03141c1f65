/*
 * Turns a touch into a button press on one of the menu's child items. The menu holds one touch
 * listener, built in initWithArray and registered between onEnter and onExit. A touch that begins
 * on an item fixes _touchedItem until it ends, while _selectedItem is null whenever the finger has
 * moved off that item. Both are plain pointers to children, so removing children or leaving the
 * scene resets them first. When the touch ends on the same item, its handler runs last, after the
 * menu's own state is cleared.
 */
#include "engine/scene/Menu.h"
#include <new>
#include "engine/base/Log.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

namespace engine {

// --- MenuItem ---

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The handler may replace the callback or tear down the scene this item is in.
    MenuCallback callback = _callback;
    retain();
    callback(this);
    release();
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const MenuCallback& callback) {
    return createAutoreleasedWith<MenuItemImage>(&MenuItemImage::initWithImages, normalImage, selectedImage, callback);
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const MenuCallback& callback) {
    if (!MenuItem::init()) return false;
    _normal = Sprite::create(normalImage);
    if (!_normal) return false;
    _normal->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _normal->setPosition(Vec2::ZERO);
    addChild(_normal);
    // The pressed image is optional: with an empty name or a sprite that can't be created _pressed
    // stays null, and selected() and unselected() leave the normal image showing.
    if (!selectedImage.empty()) {
        _pressed = Sprite::create(selectedImage);
        if (_pressed) {
            _pressed->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            _pressed->setPosition(Vec2::ZERO);
            _pressed->setVisible(false);
            addChild(_pressed);
        }
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The normal image alone sets the size, and so the area that rect() gives itemForTouch; a
    // larger pressed image does not widen it.
    setContentSize(_normal->getContentSize());
    setCallback(callback);
    return true;
}

void MenuItemImage::selected() {
    MenuItem::selected();
    if (!_pressed) return;
    _normal->setVisible(false);
    _pressed->setVisible(true);
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    if (!_pressed) return;
    _normal->setVisible(true);
    _pressed->setVisible(false);
}

// --- Menu ---

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    setPosition(Vec2::ZERO);
    for (MenuItem* item : items)
        if (item) addChild(item);
    _listener = EventListenerTouchOneByOne::create();
    if (!_listener) return false;
    _listener->retain();
    _listener->setSwallowTouches(true);
    // The callbacks hold a bare `this`, which does not keep the menu alive, so the destructor
    // takes a registered listener off the dispatcher.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

Menu::~Menu() {
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
        _listener->release();
    }
}

void Menu::onEnter() {
    Layer::onEnter();
    if (_listener && !_listener->isRegistered()) getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
}

void Menu::onExit() {
    if (_listener && _listener->isRegistered()) getEventDispatcher()->removeEventListener(_listener);
    // Drops a touch still in progress: a later move or end finds no _touchedItem and does nothing.
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = _touchedItem = nullptr;
    Layer::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    const Vec2 local = convertToNodeSpace(touch->getLocation());
    // Top-most first: reverse drawing order.
    const_cast<Menu*>(this)->sortAllChildren();
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked, since _touchedItem has room for a single
    // touch.
    if (!_enabled || !isVisibleInTree() || _touchedItem) return false;
    MenuItem* item = itemForTouch(touch);
    if (!item) return false;
    _touchedItem = _selectedItem = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!_touchedItem) return;
    // An item that is disabled, hidden or covered by another item under the finger also counts as
    // left, and is unselected on the next move.
    const bool over = itemForTouch(touch) == _touchedItem;
    if (over && !_selectedItem) {
        _selectedItem = _touchedItem;
        _selectedItem->selected();
    } else if (!over && _selectedItem) {
        _selectedItem->unselected();
        _selectedItem = nullptr;
    }
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    MenuItem* item = _touchedItem;
    if (!item) return;
    const bool over = _enabled && isVisibleInTree() && itemForTouch(touch) == item;
    if (_selectedItem) _selectedItem->unselected();
    // Cleared before the handler runs, so a handler that removes this item leaves no stale pointer
    // behind.
    _selectedItem = _touchedItem = nullptr;
    if (!over) return;
    // The handler may replace the scene, drop every listener or free this menu's scene.
    retain();
    item->retain();
    item->activate();
    item->release();
    release();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = _touchedItem = nullptr;
}

}  // namespace engine

namespace engine {

void Menu::removeChild(Node* child, bool cleanup) {
    // Must come before the base call, which may release the last reference to the item that
    // unselected() is called on.
    if (child && (child == _touchedItem || child == _selectedItem)) {
        if (_selectedItem) _selectedItem->unselected();
        _selectedItem = _touchedItem = nullptr;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildren() {
    // The base version releases the children without going through removeChild, so tracking has to
    // be ended here too.
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem = _touchedItem = nullptr;
    Layer::removeAllChildren();
}

}  // namespace engine
