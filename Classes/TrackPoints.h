#pragma once
// The newest drawn surface points of the track, oldest first. A deque gives back a block at its
// front and takes a new one at its back every so many points; its allocator here keeps a few
// blocks it was given back and hands them out again, so a track that streams in all race long
// allocates nothing for its points once under way.
#include <cstddef>
#include <deque>
#include <new>
#include "engine/base/Types.h"

template <class T>
class BlockRecycler {
public:
    using value_type = T;

    BlockRecycler() noexcept = default;
    BlockRecycler(const BlockRecycler&) noexcept {}  // the spare blocks stay with their owner
    template <class U>
    BlockRecycler(const BlockRecycler<U>&) noexcept {}
    BlockRecycler& operator=(const BlockRecycler&) noexcept { return *this; }
    ~BlockRecycler() {
        for (Spare& s : _spares)
            if (s.block) ::operator delete(s.block);
    }

    T* allocate(std::size_t n) {
        for (Spare& s : _spares)
            if (s.block && s.count == n) {
                T* block = s.block;
                s.block = nullptr;
                return block;
            }
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        for (Spare& s : _spares)
            if (!s.block) {
                s.block = block;
                s.count = n;
                return;
            }
        ::operator delete(block);
    }

    // Every block comes from the global operator new, so any recycler may free any block.
    template <class U>
    bool operator==(const BlockRecycler<U>&) const noexcept { return true; }
    template <class U>
    bool operator!=(const BlockRecycler<U>&) const noexcept { return false; }

private:
    struct Spare {
        T* block = nullptr;
        std::size_t count = 0;
    };
    Spare _spares[2];
};

using TrackPoints = std::deque<engine::Vec2, BlockRecycler<engine::Vec2>>;
