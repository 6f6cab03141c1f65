#include "DemoScene.h"

#include <string>
#include <vector>

using namespace engine;

const Color4B DemoScene::kTopColor(40, 90, 170, 255);
const Color4B DemoScene::kBottomColor(235, 200, 120, 255);
const Color3B DemoScene::kButtonColor(60, 170, 80);

namespace {

// A rounded box in one colour, for when the art is not there (the demo only).
Texture2D* makeBoxTexture(int w, int h, const Color3B& c) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    const int r = h / 4;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // dx and dy measure how far the pixel reaches into a corner band and are 0 between the
            // bands, so only corners can fail the circle test. For 240x88, r is 22: x = 0 gives
            // 22, x = 218 gives 1, and pixel (0, 0) gives 968 > 484, so it is transparent.
            int dx = x < r ? r - x : (x >= w - r ? x - (w - r - 1) : 0);
            int dy = y < r ? r - y : (y >= h - r ? y - (h - r - 1) : 0);
            bool inside = dx * dx + dy * dy <= r * r;
            uint8_t* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = inside ? 255 : 0;
        }
    return Texture2D::createWithPixels(w, h, std::move(px));
}

Sprite* spriteFromFirstFound(const std::vector<std::string>& names, int fallbackW, int fallbackH,
                             const Color3B& fallbackColor) {
    // Names are tried in order; a file that exists but yields no sprite falls through to the next
    // name, and the box is built only after the last one.
    for (const auto& name : names)
        if (FileUtils::getInstance()->isFileExist(name))
            if (Sprite* s = Sprite::create(name)) return s;
    return Sprite::createWithTexture(makeBoxTexture(fallbackW, fallbackH, fallbackColor));
}

Label* makeLabel(const std::string& text, float size) {
    Label* label = nullptr;
    if (FileUtils::getInstance()->isFileExist("fonts/arial.ttf")) label = Label::createWithTTF(text, "fonts/arial.ttf", size);
    // Also reached when the font file exists but gives no label. Callers still check the result
    // for null.
    if (!label) label = Label::createWithSystemFont(text, "Helvetica", size);
    return label;
}

// A menu item drawn by one sprite, darkened while pressed.
class DemoButton : public MenuItem {
public:
    static DemoButton* create(Sprite* face, const MenuCallback& callback) {
        auto* item = new (std::nothrow) DemoButton();
        if (item && face && item->init()) {
            item->_face = face;
            // Whatever the image's size, the button is at most 130 points wide.
            const Size faceSize = face->getContentSize();
            // Only shrinks: a 240x88 face gets 130/240, about 0.54, and the item becomes 130 by
            // about 47.7. A face 130 wide or less keeps its size.
            const float scale = faceSize.width > 130 ? 130 / faceSize.width : 1.0f;
            face->setScale(scale);
            item->setContentSize(Size(faceSize.width * scale, faceSize.height * scale));
            item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
            // Anchored at its lower left corner on the item's origin, the scaled face covers
            // exactly the item's content area.
            face->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
            face->setPosition(0, 0);
            item->addChild(face);
            item->setCallback(callback);
            item->autorelease();
            return item;
        }
        delete item;
        return nullptr;
    }
    void selected() override {
        MenuItem::selected();
        _face->setColor(Color3B(160, 160, 160));
    }
    void unselected() override {
        MenuItem::unselected();
        _face->setColor(Color3B::WHITE);
    }

private:
    Sprite* _face = nullptr;  // a child of the item
};

}  // namespace

DemoScene* DemoScene::create() {
    auto* scene = new (std::nothrow) DemoScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// Only the base scene and the gradient are required. The other parts may stay null and init()
// still succeeds, so users of the getters must check.
bool DemoScene::init() {
    if (!Scene::init()) return false;
    const Size size = Director::getInstance()->getVisibleSize();

    _background = LayerGradient::create(kTopColor, kBottomColor);
    if (!_background) return false;
    addChild(_background, -1);

    _vehicle = spriteFromFirstFound({"car_1.png"}, 200, 100, Color3B(200, 40, 40));
    if (_vehicle) {
        const float width = _vehicle->getContentSize().width;
        if (width > 180) _vehicle->setScale(180 / width);
        _vehicle->setPosition(size.width * 0.3f, size.height * 0.45f);
        addChild(_vehicle, 1);
    }

    _title = makeLabel("Velmora", 32);
    if (_title) {
        _title->setPosition(size.width * 0.5f, size.height - 36);
        addChild(_title, 2);
    }
    _status = makeLabel("Tap the button", 16);
    if (_status) {
        _status->setTextColor(Color4B(30, 30, 30, 255));
        _status->setPosition(size.width * 0.5f, 30);
        addChild(_status, 2);
    }

    Sprite* face = spriteFromFirstFound({"button.png"}, 240, 88, kButtonColor);
    // The callback holds a bare pointer to the scene, so the button must not be used after the
    // scene is gone.
    _button = DemoButton::create(face, [this](Ref* sender) { onButton(sender); });
    if (_button) {
        _button->setPosition(size.width * 0.72f, size.height * 0.4f);
        Menu* menu = Menu::create(_button);
        if (menu) {
            menu->setPosition(0, 0);
            addChild(menu, 3);
        }
        if (Label* caption = makeLabel("Press", 18)) {
            caption->setPosition(_button->getContentSize().width * 0.5f, _button->getContentSize().height * 0.5f);
            _button->addChild(caption, 1);
        }
    }
    return true;
}

void DemoScene::onButton(Ref*) {
    // Counted before the label check, so presses add up even without a status line.
    ++_presses;
    if (_status) _status->setString("Button pressed " + std::to_string(_presses) + (_presses == 1 ? " time" : " times"));
}
