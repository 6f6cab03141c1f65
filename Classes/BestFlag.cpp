#include "BestFlag.h"

#include <algorithm>
#include <string>
#include "TerrainRows.h"
#include "TrackProfile.h"

namespace {
const char* const kFont = "fonts/arial.ttf";
const float kFontSize = 40.0f;
// The banner in the picture, as shares of its size from the bottom left.
const float kBannerLeft = 0.245f, kBannerRight = 0.97f, kBannerMiddleY = 0.76f;
const float kTextShareOfBanner = 0.72f;  // of the banner's width
}

BestFlag::BestFlag(engine::Node* terrain, int style, int bestMetres) : targetX(xForShownMetres(bestMetres)) {
    if (!terrain || bestMetres <= 0 || !terrains::byStyle(style)) return;
    sprite = engine::Sprite::create(terrains::flagImage(style + 1));
    if (!sprite) return;
    sprite->retain();
    sprite->setAnchorPoint(engine::Vec2(kPoleAnchorX, 0.0f));
    sprite->setScale(kScale);
    sprite->setVisible(false);  // until the track under it exists
    const engine::Size size = sprite->getContentSize();
    if (engine::Label* text = engine::Label::createWithTTF("BEST", kFont, kFontSize)) {
        // Centred on the banner and as wide as most of it, whatever the font's own metrics.
        const float bannerWidth = size.width * (kBannerRight - kBannerLeft);
        const float textWidth = text->getContentSize().width;
        if (textWidth > 0) text->setScale(bannerWidth * kTextShareOfBanner / textWidth);
        text->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        text->setPosition(size.width * (kBannerLeft + kBannerRight) / 2.0f, size.height * kBannerMiddleY);
        sprite->addChild(text);
    }
    terrain->addChild(sprite, kZOrder);
}

BestFlag::~BestFlag() {
    if (sprite) sprite->release();
}

void BestFlag::update(const TrackProfile& profile) {
    if (!sprite || placed) return;
    // The undisturbed surface at the next point's x: the bridge deck's level over a pit.
    const float x = profile.getCurrentX() * TrackProfile::kPointsPerMetre;
    const float y = profile.surfaceDrawnY();
    if (!sampled) {
        // The first points are laid at once when the race starts: a flag among them stands on
        // the drawn points themselves (the first stretch has no pit).
        const TrackPoints& points = profile.getPoints();
        for (size_t i = 1; i < points.size(); ++i) {
            const engine::Vec2& a = points[i - 1];
            const engine::Vec2& b = points[i];
            if (a.x <= targetX && targetX <= b.x && b.x > a.x) {
                place(a.y + (b.y - a.y) * (targetX - a.x) / (b.x - a.x));
                return;
            }
        }
        sampled = true;
        lastX = x;
        lastY = y;
        if (x >= targetX) place(y);
        return;
    }
    if (x == lastX) return;
    if (x >= targetX) {
        const float t = x > lastX ? (targetX - lastX) / (x - lastX) : 1.0f;
        place(lastY + (y - lastY) * std::max(0.0f, std::min(1.0f, t)));
        return;
    }
    lastX = x;
    lastY = y;
}

void BestFlag::place(float y) {
    sprite->setPosition(targetX, y);
    sprite->setVisible(true);
    placed = true;
}
