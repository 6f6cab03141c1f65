#pragma once
// One kind of unlockable item (the vehicles, the terrains) as the menus see it: how many there
// are, each one's display name and unlock price, its selection photo and its number plate, and
// the stored lock flag. The rows themselves live in the kind's own table (VehicleRows.h,
// TerrainRows.h); a catalogue reads any row type with a `name` and a `price` field.
//
// Ids run from 1 to count(). No state of its own: the lock flags live in the settings store.
#include <cstddef>
#include <string>

class Catalogue {
public:
    // What is the same for every item of the kind.
    struct Kind {
        const char* defaultName;             // the name of an id outside the table: "CAR"
        std::string (*photoImage)(int id);   // the item's selection photo
        std::string (*lockKey)(int id);      // the stored lock flag's key
    };

    template <typename Row, std::size_t N>
    constexpr Catalogue(const Row (&rows)[N], const Kind& kind)
        : rows(rows), itemCount(static_cast<int>(N)), kind(kind), nameAt(&nameOf<Row>), priceAt(&priceOf<Row>) {}

    int count() const { return itemCount; }
    bool has(int id) const { return id >= 1 && id <= itemCount; }
    // The id itself within 1..count(), else the nearest end.
    int clamp(int id) const { return id < 1 ? 1 : id > itemCount ? itemCount : id; }

    // The row's name; the kind's default name for an id outside the table.
    std::string name(int id) const;
    // The row's price; 1000000 for an id outside the table.
    int price(int id) const;
    // The stored flag of this id (every id, 1 and ids outside the table included); an absent
    // flag reads as locked. Reads only.
    bool isLocked(int id) const;
    // "car_7.png": the item's selection photo.
    std::string photoImage(int id) const;
    // "7/51": the number the selection scene shows under the photo.
    std::string numberText(int id) const;

private:
    template <typename Row>
    static const char* nameOf(const void* rows, int index) {
        return static_cast<const Row*>(rows)[index].name;
    }
    template <typename Row>
    static int priceOf(const void* rows, int index) {
        return static_cast<const Row*>(rows)[index].price;
    }

    const void* rows;
    int itemCount;
    Kind kind;
    const char* (*nameAt)(const void*, int);
    int (*priceAt)(const void*, int);
};

// The two catalogues of the game.
const Catalogue& vehicleCatalogue();
const Catalogue& terrainCatalogue();
