#pragma once
// Reference counting and the auto-release pool.
// create() functions return objects with one reference that the pool gives up when it is
// drained (once per frame); whoever keeps an object past the frame retains it.
#include <functional>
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

template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init&& initializer, Args&&... args);

// The one door through which the create helpers reach a constructor that a class keeps to its
// create() functions: such a class declares `friend class Creation;`.
class Creation {
    template <class T>
    static T* make() {
        return new (std::nothrow) T();
    }
    template <class T, class Init, class... Args>
    friend T* createAutoreleasedWith(Init&& initializer, Args&&... args);
};

// A create() with its own initialiser: new (no throw), then a member function
// (createAutoreleasedWith<Sprite>(&Sprite::initWithFile, name)) or anything callable with the
// new object first, returning whether it succeeded; auto-released, or null and freed when it
// failed.
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init&& initializer, Args&&... args) {
    T* object = Creation::make<T>();
    if (object && std::invoke(initializer, object, static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The usual create(): the same with init().
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>(
        [](T* object, auto&&... values) { return object->init(static_cast<decltype(values)&&>(values)...); },
        static_cast<Args&&>(args)...);
}

}  // namespace engine

#include <new>
