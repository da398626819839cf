#pragma once
// The interactive console's prompt, the same with or without the line editor.

namespace app {

inline constexpr const char* kPrompt = "checkpoint> ";

}  // namespace app
