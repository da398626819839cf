#pragma once
// A persistent singleton base: one live instance per type, kept across scene loads. The accessor
// finds or creates it; a second one made later destroys its own scene object (first wins).

#include <string>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ref.hpp"

namespace analytics {

template <class T>
class GenericSingletonClass : public platform::Behaviour {
  public:
    // The stored instance; else an existing behaviour of the type among the loaded objects; else a
    // new scene object named `name` carrying a new one.
    static T& Instance(platform::Engine& engine, const std::string& name) {
        if (T* stored = instance_.Get())
            return *stored;
        if (T* found = engine.FindBehaviour<T>(true)) {
            instance_ = found;
            return *found;
        }
        T& made = engine.CreateObject(name).template AddBehaviour<T>();
        instance_ = &made;
        return made;
    }
    static T* Existing() { return instance_.Get(); }

    void OnCreate() override {
        GetEngine().KeepAcrossScenes(Object());
        T* stored = instance_.Get();
        if (stored && stored != static_cast<T*>(this))
            GetEngine().Destroy(Object());
        else
            instance_ = static_cast<T*>(this);
    }

  private:
    static inline platform::Ref<T> instance_;
};

}  // namespace analytics
