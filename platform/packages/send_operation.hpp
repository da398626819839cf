#pragma once
// Sends an operation by name up a scene object's parent chain, the way the use action and the
// weapons reach whatever they hit without knowing its behaviours.

#include <string_view>

#include "platform/engine/operations.hpp"

namespace platform {

class SceneObject;

// Calls the operation `name` on every enabled behaviour of `object`, then of its parent, and so on
// to the scene root, in the order the behaviours were added; behaviours without that operation
// are skipped. An operation that refuses `args` (BadOperationArgs) is called without arguments,
// so that one declared with no parameters ignores what it was sent. Which behaviours receive it
// is decided before the first call, so a receiver that moves or destroys objects does not change
// the list; a behaviour disabled or destroyed by an earlier receiver is skipped. An exception
// from an operation is logged as an error and the rest still receive it. Main thread only.
// Returns how many behaviours ran it.
int SendOperationUpwards(SceneObject& object, std::string_view name, OperationArgs args = {});

}  // namespace platform
