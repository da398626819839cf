#pragma once
// A list of actions configured in a scene plus listeners added at run time. Invoke runs the scene
// actions in the order they were configured, then the listeners in the order they were added.
// Actions and listeners added during an invoke take effect from the next invoke; a listener
// disconnected during an invoke is not called by it any more (its owner may be going away).
// Copying an event copies its scene actions, not its listeners (they subscribed to the original).
// Main thread only.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/connection.hpp"
#include "platform/engine/ref.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

template <class... Args>
class BoundEvent {
  public:
    using Action = std::function<void(Args...)>;

    BoundEvent() : state_(std::make_shared<State>()) {}
    BoundEvent(const BoundEvent& other) : BoundEvent() {
        state_->sceneActions = other.state_->sceneActions;
    }
    BoundEvent& operator=(const BoundEvent& other) {
        if (this != &other) {
            state_ = std::make_shared<State>();
            state_->sceneActions = other.state_->sceneActions;
        }
        return *this;
    }
    // Moving takes everything along; connections follow the listeners.
    BoundEvent(BoundEvent&& other) noexcept
        : state_(std::exchange(other.state_, std::make_shared<State>())) {}
    BoundEvent& operator=(BoundEvent&& other) noexcept {
        if (this != &other)
            state_ = std::exchange(other.state_, std::make_shared<State>());
        return *this;
    }

    // Calls the operation registered under `operation` on `target`, with fixed text arguments
    // (the event's own arguments are not passed on). A target destroyed by the time of the invoke
    // is skipped; an unknown operation or arguments that do not fit are logged as errors and the
    // remaining actions and listeners still run.
    void AddSceneAction(Behaviour& target, std::string operation,
                        std::vector<std::string> arguments = {}) {
        auto call = std::make_shared<const OperationCall>(
            OperationCall{Ref<Behaviour>(target), std::move(operation), std::move(arguments)});
        state_->sceneActions.push_back(
            {[call](Args...) {
                 Behaviour* b = call->target.Get();
                 if (!b)
                     return;
                 try {
                     b->Invoke(call->operation, call->arguments);
                 } catch (const BadOperationArgs& e) {
                     b->ReportFault("bad arguments for " + b->TypeName() + "." + call->operation +
                                    " of '" + b->Object().Path() + "': " + e.what());
                 }
             },
             call});
    }
    // Any other configured action (activating an object, playing a sound...).
    void AddSceneAction(Action action) { state_->sceneActions.push_back({std::move(action), {}}); }
    void ClearSceneActions() { state_->sceneActions.clear(); }
    std::size_t SceneActionCount() const { return state_->sceneActions.size(); }
    // Each scene action for people, in order: an operation as the console's `call` line that does
    // the same ("call Road/Barrier Open"), any other action as "(an action of its own)".
    std::vector<std::string> DescribeSceneActions() const {
        std::vector<std::string> lines;
        for (const auto& action : state_->sceneActions) {
            if (!action.call) {
                lines.push_back("(an action of its own)");
                continue;
            }
            const Behaviour* target = action.call->target.Get();
            std::string line = "call " + (target ? target->Object().Path() : "(gone)") + " " +
                               action.call->operation;
            for (const auto& argument : action.call->arguments)
                line += " " + argument;
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // The listener stays until the returned connection is disconnected or destroyed.
    Connection AddListener(Action listener) {
        auto entry = std::make_shared<Listener>(++state_->nextId, std::move(listener));
        state_->listeners.push_back(entry);
        std::weak_ptr<State> weak = state_;
        const auto id = entry->id;
        return Connection([weak, id] {
            if (auto state = weak.lock())
                std::erase_if(state->listeners, [id](const auto& l) {
                    if (l->id != id)
                        return false;
                    l->connected = false;
                    return true;
                });
        });
    }
    std::size_t ListenerCount() const { return state_->listeners.size(); }
    // Drops every runtime listener (their connections are then harmless); scene actions stay.
    void RemoveAllListeners() { state_->listeners.clear(); }

    void Invoke(Args... args) const {
        // Snapshots: an action may change the lists, or even end the event's owner.
        const auto actions = state_->sceneActions;
        const auto listeners = state_->listeners;
        for (auto& action : actions)
            if (action.run)
                action.run(args...);
        for (auto& listener : listeners)
            if (listener->connected && listener->action)
                listener->action(args...);
    }

  private:
    struct Listener {
        Listener(std::uint64_t i, Action a) : id(i), action(std::move(a)) {}
        std::uint64_t id;
        Action action;
        bool connected = true;
    };
    struct OperationCall {
        Ref<Behaviour> target;
        std::string operation;
        std::vector<std::string> arguments;
    };
    struct SceneAction {
        Action run;
        std::shared_ptr<const OperationCall> call;  // empty for an action of its own
    };
    struct State {
        std::vector<SceneAction> sceneActions;
        std::vector<std::shared_ptr<Listener>> listeners;
        std::uint64_t nextId = 0;
    };
    std::shared_ptr<State> state_;
};

// A bound event reads as its scene actions (see field_text.hpp).
template <class... Args>
std::string FieldText(const BoundEvent<Args...>& event) {
    std::string text = "[";
    for (const auto& line : event.DescribeSceneActions()) {
        if (text.size() > 1)
            text += ", ";
        text += line;
    }
    return text + "]";
}

}  // namespace platform
