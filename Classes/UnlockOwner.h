#pragma once
// What the unlock dialog (MenuBox) needs of the selection scene it is opened over: the price
// and the lock state of an item, the label showing the balance, a refresh of the
// shown photo after an unlock, and the photo itself (the input listeners hang from it). The
// vehicle and the terrain selection scenes implement it.
namespace engine {
class Label;
class Sprite;
}  // namespace engine

class UnlockOwner {
public:
    virtual ~UnlockOwner() = default;
    virtual int getItemPrice(int id) = 0;
    virtual bool isItemLocked(int id) = 0;
    virtual engine::Label* getCoinsAmountLabel() = 0;
    // Refreshes the labels and fades the photo to the shown item (padlock and cost line go).
    virtual void refreshPhoto() = 0;
    virtual engine::Sprite* getPhotoSprite() = 0;
};
