#include "KeptRunNote.h"

#include "engine/engine.h"
#include "engine/scene/Label.h"

namespace {
const int kNoteZOrder = 10001;  // above everything a menu shows, like the saving notice
}

KeptRunNote* KeptRunNote::addTo(engine::Node* scene, const std::string& text) {
    if (!scene || text.empty()) return nullptr;
    KeptRunNote* note = engine::createAutoreleasedWith<KeptRunNote>(&KeptRunNote::initWithText, text);
    if (note) scene->addChild(note, kNoteZOrder);
    return note;
}

bool KeptRunNote::initWithText(const std::string& line) {
    if (!Node::init()) return false;
    text = line;
    // In the free band under the menus' bottom buttons, on a dark strip so it reads over any
    // background.
    engine::Label* label = engine::Label::createWithSystemFont(text, "Helvetica", 12);
    if (label) {
        const engine::Size size = label->getContentSize();
        if (engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150))) {
            strip->setContentSize(engine::Size(size.width + 16, size.height + 6));
            strip->setPosition(engine::Vec2(240 - (size.width + 16) / 2, 19));
            addChild(strip);
        }
        label->setTextColor(engine::Color4B(255, 246, 200, 255));
        label->setAnchorPoint(engine::Vec2(0.5f, 0));
        label->setPosition(engine::Vec2(240, 22));
        addChild(label);
    }
    // Hidden once, after its seconds of game frames (the scheduler counts them as the frames go
    // by, also those a resting host let go by), and then nothing more of it runs.
    schedule(
        [this](float) {
            setVisible(false);
            unschedule(kHideKey);
        },
        kShownSeconds, kHideKey);
    return true;
}
