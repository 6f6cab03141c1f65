#include "engine/render/AtlasLayout.h"

namespace engine {


bool AtlasLayout::allocate(int w, int h, Slot* out) {
    if (w <= 0 || h <= 0 || w > _size || h > _size) return false;
    auto takeFrom = [&](Shelf& shelf) {
        // The leftmost free run that is wide enough, else the room at the shelf's end.
        for (size_t i = 0; i < shelf.runs.size(); ++i) {
            Run& run = shelf.runs[i];
            if (run.used || run.w < w) continue;
            const int rest = run.w - w;
            run.w = w;
            run.used = true;
            *out = Slot{run.x, shelf.y, w, shelf.h};
            if (rest > 0) shelf.runs.insert(shelf.runs.begin() + long(i) + 1, Run{run.x + w, rest, false});
            return true;
        }
        if (_size - shelf.end < w) return false;
        shelf.runs.push_back(Run{shelf.end, w, true});
        *out = Slot{shelf.end, shelf.y, w, shelf.h};
        shelf.end += w;
        return true;
    };
    auto fits = [&](const Shelf& shelf) {
        if (_size - shelf.end >= w) return true;
        for (const Run& run : shelf.runs)
            if (!run.used && run.w >= w) return true;
        return false;
    };
    // A shelf of about this height first (the lowest that fits), then a new shelf, then any
    // taller shelf with room.
    Shelf* best = nullptr;
    for (int pass = 0; pass < 2 && !best; ++pass) {
        for (Shelf& shelf : _shelves) {
            if (shelf.h < h || (pass == 0 && shelf.h > h + h / 2 + 4)) continue;
            if ((best && shelf.h >= best->h) || !fits(shelf)) continue;
            best = &shelf;
        }
        if (!best && pass == 0 && _size - _shelvesEnd >= h) {
            _shelves.push_back(Shelf{_shelvesEnd, h, {}, 0});
            _shelvesEnd += h;
            best = &_shelves.back();
        }
    }
    if (!best || !takeFrom(*best)) return false;
    ++_used;
    return true;
}

void AtlasLayout::free(const Slot& slot) {
    for (size_t s = 0; s < _shelves.size(); ++s) {
        Shelf& shelf = _shelves[s];
        if (shelf.y != slot.y) continue;
        for (size_t i = 0; i < shelf.runs.size(); ++i) {
            if (shelf.runs[i].x != slot.x || !shelf.runs[i].used) continue;
            shelf.runs[i].used = false;
            // Join free neighbours, so the space can take a wider image later.
            if (i + 1 < shelf.runs.size() && !shelf.runs[i + 1].used) {
                shelf.runs[i].w += shelf.runs[i + 1].w;
                shelf.runs.erase(shelf.runs.begin() + long(i) + 1);
            }
            if (i > 0 && !shelf.runs[i - 1].used) {
                shelf.runs[i - 1].w += shelf.runs[i].w;
                shelf.runs.erase(shelf.runs.begin() + long(i));
            }
            if (!shelf.runs.empty() && !shelf.runs.back().used) {
                shelf.end = shelf.runs.back().x;
                shelf.runs.pop_back();
            }
            if (_used > 0) --_used;
            break;
        }
        break;
    }
    // Empty shelves at the bottom give their rows back; an empty page starts afresh.
    while (!_shelves.empty() && _shelves.back().runs.empty()) {
        _shelvesEnd = _shelves.back().y;
        _shelves.pop_back();
    }
    if (_used == 0) {
        _shelves.clear();
        _shelvesEnd = 0;
    }
}

}  // namespace engine
