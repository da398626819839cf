#pragma once
// A list of actions configured in a scene plus listeners added at run time. Invoke runs the scene
// actions in the order they were configured, then the listeners in the order they were added.
// Actions and listeners added or removed during an invoke take effect from the next invoke.
// Main thread only.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"

namespace platform {

template <class... Args>
class BoundEvent {
public:
    using Action = std::function<void(Args...)>;

    BoundEvent() : state_(std::make_shared<State>()) {}

    // Calls the operation registered under `operation` on `target`, with fixed text arguments.
    // A target destroyed by the time of the invoke is skipped.
    void AddSceneAction(Behaviour& target, std::string operation,
                        std::vector<std::string> arguments = {}) {
        Ref<Behaviour> ref(target);
        state_->sceneActions.push_back(
            [ref, operation = std::move(operation), arguments = std::move(arguments)](Args...) {
                if (auto* b = ref.Get()) b->Invoke(operation, arguments);
            });
    }
    // Any other configured action (activating an object, playing a sound...).
    void AddSceneAction(Action action) { state_->sceneActions.push_back(std::move(action)); }
    void ClearSceneActions() { state_->sceneActions.clear(); }
    std::size_t SceneActionCount() const { return state_->sceneActions.size(); }

    Connection AddListener(Action listener) {
        const auto id = ++state_->nextId;
        state_->listeners.push_back({id, std::move(listener)});
        std::weak_ptr<State> weak = state_;
        return Connection([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->listeners, [id](const auto& l) { return l.id == id; });
        });
    }
    std::size_t ListenerCount() const { return state_->listeners.size(); }
    // Drops every runtime listener (their connections are then harmless); scene actions stay.
    void RemoveAllListeners() { state_->listeners.clear(); }

    void Invoke(Args... args) const {
        auto actions = state_->sceneActions;
        auto listeners = state_->listeners;
        for (auto& action : actions)
            if (action) action(args...);
        for (auto& listener : listeners)
            if (listener.action) listener.action(args...);
    }

private:
    struct Listener {
        std::uint64_t id;
        Action action;
    };
    struct State {
        std::vector<Action> sceneActions;
        std::vector<Listener> listeners;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
