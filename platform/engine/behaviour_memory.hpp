#pragma once
// Where the behaviours of one engine are allocated. Behaviours of one size sit next to one another
// there, apart from scene objects and everything else, so that a walk over a hook's behaviours
// reads few cache lines close together instead of lines scattered over the heap. The memory is
// shared by every behaviour made in it: a behaviour someone still holds after its engine has gone
// keeps it alive. Behaviours may be let go on any thread, so the memory is thread-safe.

#include <cstddef>
#include <memory>
#include <memory_resource>

namespace platform {

using BehaviourMemory = std::shared_ptr<std::pmr::memory_resource>;

BehaviourMemory MakeBehaviourMemory();

// For std::allocate_shared: the behaviour and its control block come from `memory`, which the
// control block keeps alive by its copy of the allocator.
template <class T>
class BehaviourAllocator {
  public:
    using value_type = T;

    explicit BehaviourAllocator(BehaviourMemory memory) : memory_(std::move(memory)) {}
    template <class U>
    BehaviourAllocator(const BehaviourAllocator<U>& other) : memory_(other.memory_) {}

    T* allocate(std::size_t n) {
        return static_cast<T*>(memory_->allocate(n * sizeof(T), alignof(T)));
    }
    void deallocate(T* p, std::size_t n) { memory_->deallocate(p, n * sizeof(T), alignof(T)); }

    template <class U>
    bool operator==(const BehaviourAllocator<U>& other) const {
        return memory_ == other.memory_;
    }

  private:
    template <class U>
    friend class BehaviourAllocator;
    BehaviourMemory memory_;
};

}  // namespace platform
