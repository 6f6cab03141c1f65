#include "ProgressNotice.h"

#include "engine/engine.h"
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
    // Where frames are drawn the line is made at once: its text takes its place on the shared
    // atlas pages before the scene's later images, which keep theirs. Without GL nothing is
    // drawn, and the line is made only the first time it shows: while saving works, as it
    // nearly always does, a headless scene pays neither for finding the system font nor for
    // laying the text out.
    const engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view && view->isOpenGLReady() && !makeLabel()) return false;
    setVisible(false);
    show(!progressKept());
    // Saving may stop (or start again) at any moment of a scene: the store says when.
    engine::SettingsStore::addPersistingListener(this, [this](bool persisting) { show(!persisting); });
    return true;
}

ProgressNotice::~ProgressNotice() { engine::SettingsStore::removePersistingListener(this); }

bool ProgressNotice::makeLabel() {
    label = engine::Label::createWithSystemFont("PROGRESS IS NOT BEING SAVED", "Helvetica", 10);
    if (!label) return false;
    label->setTextColor(engine::Color4B(255, 226, 120, 255));
    label->setAnchorPoint(engine::Vec2(0.5f, 0));
    label->setPosition(engine::Vec2(240, 2));
    addChild(label);
    return true;
}

void ProgressNotice::show(bool shown) {
    if (shown && !label && !makeLabel()) return;  // stays hidden; tried again at the next change
    if (shown != isVisible()) setVisible(shown);
}

bool ProgressNotice::isShowing() const { return isVisible(); }
