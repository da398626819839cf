#pragma once
// Weak reference to a scene object or behaviour. Reads as empty once the target has been destroyed
// (at the end of the frame its destruction was asked in, not before), including when its scene
// was unloaded: a Ref held by an object kept across scenes to something in the old scene reads as
// empty after the load. Callers check it before every use; a raw pointer taken from it is valid
// until the end of the current frame at most.

#include <memory>

namespace platform {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target)
            ptr_ = std::static_pointer_cast<T>(SharedFrom(target));
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : ptr_(other.Weak()) {}

    T* Get() const {
        auto locked = ptr_.lock();
        if (!locked || locked->IsDestroyed())
            return nullptr;
        return locked.get();
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { ptr_.reset(); }
    const std::weak_ptr<T>& Weak() const { return ptr_; }

    // Same target, whether or not it still lives.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return !ptr_.owner_before(other.Weak()) && !other.Weak().owner_before(ptr_);
    }
    bool operator==(const T* other) const { return Get() == other; }

  private:
    template <class U>
    static auto SharedFrom(U* target) {
        return target->shared_from_this();
    }
    std::weak_ptr<T> ptr_;
};

}  // namespace platform
