#pragma once
// Where the images of one shared atlas page lie (TextureAtlas.h tells how pages are filled):
// shelves of rows, each shelf a row of rectangles, used or free.
#include <cstddef>
#include <vector>

namespace engine {

class Texture2D;

// How a page is laid out and which images it holds (kept by the page's Texture2D).
class AtlasLayout {
public:
    // A page's texture holds at least this many rows.
    static constexpr int kMinPageRows = 64;
    struct Slot { int x, y, w, h; };
    explicit AtlasLayout(int size) : _size(size) {}
    int getSize() const { return _size; }
    int getUsedRows() const { return _shelvesEnd; }  // the rows the shelves take
    // A free rectangle of at least w x h pixels; false when the page has no room.
    bool allocate(int w, int h, Slot* out);
    void free(const Slot& slot);
    bool isEmpty() const { return _used == 0; }
    size_t getUsedCount() const { return _used; }

    std::vector<Texture2D*> members;  // not retained: each removes itself when it leaves
    bool uploadPending = false;       // a member's pixels still have to reach the page

private:
    struct Run { int x, w; bool used; };
    struct Shelf { int y, h; std::vector<Run> runs; int end = 0; };
    int _size;
    int _shelvesEnd = 0;  // the rows below this are shelves
    size_t _used = 0;
    std::vector<Shelf> _shelves;
};

}  // namespace engine
