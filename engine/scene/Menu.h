#pragma once
// Image-button menus. A Menu holds MenuItems and claims (and swallows) a touch that begins on
// one of its visible, enabled items; the item shows its pressed image while the finger is on
// it and calls its handler with itself as the sender when the touch ends on it.
// A hidden or disabled item, or any item of a hidden or disabled menu, never reacts.
#include <functional>
#include <string>
#include <vector>
#include "engine/scene/Layer.h"

namespace engine {

class Sprite;
class EventListenerTouchOneByOne;
class Touch;
class Event;

using MenuCallback = std::function<void(Ref* sender)>;

// Binds a member-function handler taking the sender: menuHandler(this, &GameMenu::next).
template <class T>
MenuCallback menuHandler(T* object, void (T::*method)(Ref*)) {
    return [object, method](Ref* sender) { (object->*method)(sender); };
}

class MenuItem : public Node {
public:
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void activate();  // calls the handler if enabled
    void setCallback(const MenuCallback& callback) { _callback = callback; }
    // The item's bounding box in its parent's (the menu's) space.
    Rect rect() const { return getBoundingBox(); }

protected:
    bool _enabled = true;
    bool _selected = false;
    MenuCallback _callback;
};

class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const MenuCallback& callback);
    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        const MenuCallback& callback);
    void selected() override;
    void unselected() override;
    Sprite* getNormalImage() const { return _normal; }
    Sprite* getSelectedImage() const { return _pressed; }

protected:
    Sprite* _normal = nullptr;   // children of the item
    Sprite* _pressed = nullptr;
};

class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void addItem(MenuItem* item) { addChild(item); }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void onEnter() override;
    void onExit() override;
    // Removing the item under the finger ends that touch's tracking.
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

protected:
    // The top-most visible, enabled item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    bool _enabled = true;
    MenuItem* _selectedItem = nullptr;  // the touched item while the finger is on it (a child)
    MenuItem* _touchedItem = nullptr;   // the item the current touch began on (a child)
    EventListenerTouchOneByOne* _listener = nullptr;  // retained; registered while running
};

}  // namespace engine
