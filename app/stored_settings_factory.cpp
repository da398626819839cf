/*
 * Keeps a run's settings in one SQLite database, `settings.db` directly inside the data folder,
 * and gives the caller ownership.
 */
#include "app/stored_settings_factory.hpp"

#include "platform/engine/log.hpp"
#include "platform/storage/sqlite_settings.hpp"

namespace app {

std::unique_ptr<platform::StoredSettings> OpenStoredSettings(const std::filesystem::path& dataDir,
                                                             platform::Log& log) {
    return platform::SqliteSettings::Open(dataDir / "settings.db", log);
}

}  // namespace app
