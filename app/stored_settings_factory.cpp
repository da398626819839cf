#include "app/stored_settings_factory.hpp"

#include "platform/engine/log.hpp"

namespace app {

std::unique_ptr<platform::StoredSettings> OpenStoredSettings(const std::filesystem::path& dataDir,
                                                             platform::Log& log) {
    // Kept in memory for the length of the run; the file store in the data folder
    // (settings.db) replaces this and makes settings last from one run to the next.
    (void)dataDir;
    (void)log;
    return std::make_unique<platform::MemorySettings>();
}

}  // namespace app
