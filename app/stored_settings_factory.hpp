#pragma once
// Opens the stored settings of a run in its data folder.

#include <filesystem>
#include <memory>

#include "platform/engine/stored_settings.hpp"

namespace platform {
class Log;
}

namespace app {

// Problems opening the store are written to `log`; the run goes on with what could be opened.
std::unique_ptr<platform::StoredSettings> OpenStoredSettings(const std::filesystem::path& dataDir,
                                                             platform::Log& log);

}  // namespace app
