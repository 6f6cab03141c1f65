#include "GroundPickups.h"

#include <cstdlib>

using engine::Sprite;
using engine::Vec2;

namespace {

constexpr float kPointsPerMetre = 24.0f;
// Pickups hover this far above the undisturbed surface.
constexpr float kPickupLift = 50.0f;
// A fair source finds a free coin within a few draws (at most four of the 20 are taken); this
// many taken draws in a row only come from a source that repeats itself.
constexpr int kMaxCoinDraws = 64;

const char* const kCoinImages[4] = {"coin_5.png", "coin_25.png", "coin_100.png", "coin_500.png"};

bool overlaps(Sprite* a, Sprite* b) {
    return a && b && a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// A pickup flies up and fades out when it is taken.
engine::Action* makeFlyAway() {
    return engine::Spawn::create(engine::MoveBy::create(0.5f, Vec2(0, 40)), engine::FadeOut::create(0.5f));
}

// A pickup laid again shows at full opacity.
engine::Action* makeFadeIn() { return engine::FadeIn::create(0); }

constexpr int kFuelCanImage = GroundPickups::kCoinCount;

}  // namespace

GroundPickups::GroundPickups(RandomSource random) : random(std::move(random)) {
    collectedCoins.reserve(5);  // a group has at most five coins
}

GroundPickups::~GroundPickups() {
    for (engine::Action* a : flyAways)
        if (a) a->release();
    for (engine::Action* a : fadeIns)
        if (a) a->release();
}

engine::Action* GroundPickups::reuse(engine::Action*& kept, engine::Action* (*make)()) {
    // A running action has its target; one that finished, was stopped or never ran has none.
    if (kept && kept->getTarget()) return make();
    if (!kept) {
        kept = make();
        if (kept) kept->retain();
    }
    return kept;
}

void GroundPickups::prepareActions() {
    engine::ActionManager* manager = engine::Director::getInstance()->getActionManager();
    for (int i = 0; i <= kCoinCount; ++i) {
        Sprite* image = i < kCoinCount ? coinSprites[i] : fuelCanSprite;
        if (!image) continue;
        if (!flyAways[i]) reuse(flyAways[i], makeFlyAway);
        if (!fadeIns[i]) reuse(fadeIns[i], makeFadeIn);
        if (manager) manager->prepareTarget(image, 2);  // the fly-away and the fade-in at once
    }
}

engine::Action* GroundPickups::flyAwayAction(int i) { return reuse(flyAways[i], makeFlyAway); }
engine::Action* GroundPickups::fadeInAction(int i) { return reuse(fadeIns[i], makeFadeIn); }

int GroundPickups::coinValue(int idx) {
    static const int kValues[4] = {5, 25, 100, 500};
    if (idx < 0 || idx >= kCoinCount) return 0;
    return kValues[idx / 5];
}

void GroundPickups::removeImages(engine::Node* parent) {
    if (fuelCanSprite) parent->removeChild(fuelCanSprite);
    fuelCanSprite = nullptr;
    for (Sprite*& coin : coinSprites) {
        if (coin) parent->removeChild(coin);
        coin = nullptr;
    }
}

void GroundPickups::loadImages(engine::Node* parent) {
    removeImages(parent);
    fuelCanSprite = Sprite::create("fuel_can.png");
    if (fuelCanSprite) {
        fuelCanSprite->setScale(0.35f);
        fuelCanSprite->setVisible(false);
        parent->addChild(fuelCanSprite, 11);
    }
    for (int i = 0; i < kCoinCount; ++i) {
        coinSprites[i] = Sprite::create(kCoinImages[i / 5]);
        if (!coinSprites[i]) continue;
        coinSprites[i]->setScale(0.3f);
        parent->addChild(coinSprites[i], 10);
    }
    prepareActions();
}

void GroundPickups::setImages(Sprite* fuelCan, Sprite* const* coins) {
    fuelCanSprite = fuelCan;
    for (int i = 0; i < kCoinCount; ++i) coinSprites[i] = coins[i];
    prepareActions();
}

int GroundPickups::drawFreeCoin() {
    auto isFree = [this](int idx) {
        if (idx < 0 || idx >= kCoinCount) return false;
        for (int s = 0; s < coinsInGroup; ++s)
            if (coinSlots[s] == idx) return false;
        return true;
    };
    int idx = 0;
    for (int draw = 0; draw < kMaxCoinDraws; ++draw) {
        idx = random(0, kCoinCount - 1);
        if (isFree(idx)) return idx;
    }
    // A source that keeps repeating itself (a stand-in returning its lower bound) would hold
    // the track here for ever: take the next free image after the last draw instead.
    const int from = (idx >= 0 && idx < kCoinCount) ? idx : 0;
    for (int step = 1; step <= kCoinCount; ++step) {
        const int candidate = (from + step) % kCoinCount;
        if (isFree(candidate)) return candidate;
    }
    return from;  // not reached: a group takes at most five of the 20
}

void GroundPickups::generateCoins(float x, float surfaceY) {
    if (coinGroupCountdown == 0) {
        coinsLeft = random(2, 5);
        coinsInGroup = coinsLeft;
        coinGroupCountdown = random(50, 100);
        for (int& slot : coinSlots) slot = -1;
        // Coins taken in the last group come back, in place, for later groups to re-use.
        for (int idx : collectedCoins) {
            Sprite* coin = coinSprites[idx];
            if (!coin) continue;
            coin->runAction(fadeInAction(idx));
            coin->setVisible(true);
        }
        collectedCoins.clear();
    }

    if (tankAllowed && tankSpacing < pointsSinceTank) {
        generateTank(x, surfaceY);
        pointsSinceTank = 0;
    }

    --coinGroupCountdown;
    ++pointsSinceTank;

    if (coinsLeft != 0) {
        const int xWhole = std::abs(static_cast<int>(x));
        if (xWhole - lastCoinX > 2) {
            const int idx = drawFreeCoin();
            coinSlots[coinsLeft - 1] = idx;
            lastCoinX = xWhole;
            if (Sprite* coin = coinSprites[idx]) {
                coin->setPosition(kPointsPerMetre * x, surfaceY + kPickupLift);
                coin->setVisible(true);
            }
            lastGenCoinPos = static_cast<int>(kPointsPerMetre * x);
            if (observer) observer->onCoin(x, idx, coinValue(idx));
            --coinsLeft;
        }
        tankAllowed = false;
    } else {
        tankAllowed = true;
        tankSpacing = random(50, 150);
    }
}

void GroundPickups::generateTank(float x, float surfaceY) {
    if (fuelCanSprite) {
        fuelCanSprite->setPosition(kPointsPerMetre * x, surfaceY + kPickupLift);
        fuelCanSprite->setVisible(true);
        fuelCanSprite->runAction(fadeInAction(kFuelCanImage));
    }
    tankActive = true;
    if (observer) observer->onTank(x);
}

bool GroundPickups::isTankCollision(Sprite* body) {
    if (tankActive && overlaps(body, fuelCanSprite)) {
        fuelCanSprite->runAction(flyAwayAction(kFuelCanImage));
        tankActive = false;
        return true;
    }
    return false;
}

int GroundPickups::getCollidingCoinsValue(Sprite* body) {
    for (int s = 4; s >= 0; --s) {
        const int idx = coinSlots[s];
        if (idx < 0 || idx >= kCoinCount) continue;
        Sprite* coin = coinSprites[idx];
        if (overlaps(body, coin) && coin->isVisible()) {
            coinSlots[s] = -1;
            collectedCoins.push_back(idx);
            coin->runAction(flyAwayAction(idx));
            return coinValue(idx);
        }
    }
    return 0;
}
