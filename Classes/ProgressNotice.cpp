#include "ProgressNotice.h"

#include "engine/scene/Label.h"
#include "engine/store/SettingsStore.h"

namespace {

const int kNoticeZOrder = 10000;  // above the race's HUD and panels

bool progressKept() { return engine::SettingsStore::getInstance()->isPersisting(); }

}  // namespace

ProgressNotice* ProgressNotice::addTo(engine::Node* layer) {
    if (!layer) return nullptr;
    ProgressNotice* notice = engine::createAutoreleased<ProgressNotice>();
    if (notice) layer->addChild(notice, kNoticeZOrder);
    return notice;
}

bool ProgressNotice::init() {
    if (!Node::init()) return false;
    label = engine::Label::createWithSystemFont("PROGRESS IS NOT BEING SAVED", "Helvetica", 10);
    if (!label) return false;
    label->setTextColor(engine::Color4B(255, 226, 120, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0));
    label->setPosition(engine::Vec2(240, 2));
    addChild(label);
    setVisible(!progressKept());
    // Checked every frame: saving may stop (or start again) at any moment of a scene.
    scheduleUpdate();
    return true;
}

void ProgressNotice::update(float) {
    const bool show = !progressKept();
    if (show != isVisible()) setVisible(show);
}

bool ProgressNotice::isShowing() const { return isVisible(); }
