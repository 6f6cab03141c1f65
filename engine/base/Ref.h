#pragma once
// Reference counting and the auto-release pool.
// create() functions return objects with one reference that the pool gives up when it is
// drained (once per frame); whoever keeps an object past the frame retains it.
#include <vector>
#include <cstddef>

namespace engine {

class Ref {
public:
    void retain();
    void release();          // deletes the object when the count reaches 0
    Ref* autorelease();      // hands the current reference to the pool
    unsigned getReferenceCount() const { return _referenceCount; }
    virtual ~Ref();

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    void clear();            // releases every object handed over since the last clear
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// The usual create(): new (no throw), init(), auto-release; null and freed when init() fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine

#include <new>
