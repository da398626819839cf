/*
 * Delivers a named operation to the behaviours on an object and its ancestors. It works in two
 * passes: the first collects the receivers, the second calls those still alive and enabled.
 * Failures are contained per receiver, so the count returned covers completed calls only.
 */
#include "platform/packages/send_operation.hpp"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/behaviour.hpp"
#include "platform/engine/scene_object.hpp"

namespace platform {

int SendOperationUpwards(SceneObject& object, std::string_view name, OperationArgs args) {
    // Weak pointers keep the list from prolonging a behaviour's life; lock() then holds each one
    // just for its own call.
    std::vector<std::weak_ptr<Behaviour>> receivers;
    for (SceneObject* o = &object; o; o = o->Parent())
        for (const auto& behaviour : o->Behaviours())
            if (!behaviour->IsDestroyed() && behaviour->Operations().Find(name))
                receivers.push_back(behaviour);

    int called = 0;
    for (const auto& weak : receivers) {
        const auto behaviour = weak.lock();
        if (!behaviour || behaviour->IsDestroyed() || !behaviour->Enabled())
            continue;
        const Operation* operation = behaviour->Operations().Find(name);
        if (!operation)
            continue;
        try {
            try {
                (*operation)(args);
            } catch (const BadOperationArgs&) {
                // With no arguments to drop, a retry would repeat the same call, so the refusal
                // goes to the outer handler.
                if (args.empty())
                    throw;
                (*operation)({});
            }
            ++called;
        } catch (const std::exception& e) {
            behaviour->LogError(std::string(name) + " on " + behaviour->TypeName() + " of '" +
                                behaviour->Object().Path() + "' failed: " + e.what());
        }
    }
    return called;
}

}  // namespace platform
