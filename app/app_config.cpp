#include "app/app_config.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "app/start_error.hpp"
#include "content/remote_config_defaults.hpp"
#include "platform/engine/json_text.hpp"
#include "platform/engine/message_text.hpp"

namespace app {

namespace {

// Objects merge key by key; any other value replaces the default.
void LayOver(nlohmann::json& base, const nlohmann::json& over) {
    // A list is replaced whole, not appended to: [1, 2] under [3] gives [3].
    if (!base.is_object() || !over.is_object()) {
        base = over;
        return;
    }
    for (auto it = over.begin(); it != over.end(); ++it) {
        // Keys missing from the override keep their defaults: {"x": 1, "y": 2} under {"y": 3}
        // gives {"x": 1, "y": 3}.
        auto existing = base.find(it.key());
        if (existing == base.end())
            base[it.key()] = it.value();
        else
            LayOver(*existing, it.value());
    }
}

// A config document is a page of settings; anything larger is not one.
constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// Closes the descriptor it holds.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Reads a regular file of at most kMaxConfigBytes. A FIFO, a device or a folder is refused
// before anything is read from it: opening is non-blocking, so a FIFO without a writer cannot
// hold the start, and /dev/zero is never read.
std::string ReadConfigFile(const std::filesystem::path& path, const std::string& origin) {
    FileDescriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0)
        throw StartError(origin + " cannot be read: " + std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        throw StartError(origin + " cannot be read: " + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        throw StartError(origin + " is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxConfigBytes)
        throw StartError(origin + " is larger than " + std::to_string(kMaxConfigBytes) + " bytes");
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw StartError(origin + " cannot be read: " + std::strerror(errno));
        if (got == 0)
            break;
        // The file may grow while it is read.
        if (text.size() + static_cast<std::size_t>(got) > kMaxConfigBytes)
            throw StartError(origin + " is larger than " + std::to_string(kMaxConfigBytes) +
                             " bytes");
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string Quoted(std::string_view text) {
    return "'" + platform::EscapeForMessage(text) + "'";
}

std::string KnownSections() {
    std::string out;
    for (const auto& name : AppConfig::SectionNames())
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace

const std::vector<std::string>& AppConfig::SectionNames() {
    // Built on the first call, so the returned reference stays valid for the rest of the program.
    static const std::vector<std::string> names = {
        "ads",    "consent",           "remoteConfig", "analytics", "engineAnalytics",
        "review", "installedPackages", "device",       "network"};
    return names;
}

AppConfig::AppConfig() : document_(nlohmann::json::object()) {
    // Each service puts its defaults into its own section as it joins.
    for (const auto& name : SectionNames())
        document_[name] = nlohmann::json::object();
    // The one section that is a list: the names of the packages installed beside the game.
    document_["installedPackages"] = nlohmann::json::array();
    // The switches and device settings the game is published with.
    document_["remoteConfig"] = content::DefaultRemoteConfigSection();
}

AppConfig AppConfig::Load(const std::filesystem::path& path) {
    const std::string origin = "config file " + Quoted(path.string());
    return FromText(ReadConfigFile(path, origin), origin);
}

AppConfig AppConfig::FromText(std::string_view text, std::string_view origin) {
    nlohmann::json document;
    try {
        document = platform::ParseJsonText(text);
    } catch (const platform::JsonTextError& e) {
        throw StartError(std::string(origin) + ": " + e.what());
    }
    if (!document.is_object())
        throw StartError(std::string(origin) +
                         ": the document must be an object of sections, such as {\"ads\": {}}");
    AppConfig config;
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (!config.document_.contains(it.key()))
            throw StartError(std::string(origin) + ": unknown section " + Quoted(it.key()) +
                             " (the sections are " + KnownSections() + ")");
        const auto& fallback = config.document_[it.key()];
        if (it.value().type() != fallback.type())
            throw StartError(std::string(origin) + ": section " + Quoted(it.key()) + " must be " +
                             (fallback.is_array() ? "a list" : "an object") + ", not " +
                             it.value().type_name());
        LayOver(config.document_[it.key()], it.value());
    }
    return config;
}

const nlohmann::json& AppConfig::Section(std::string_view name) const {
    auto it = document_.find(name);
    if (it == document_.end())
        throw std::logic_error("no config section '" + std::string(name) +
                               "'; add it to AppConfig::SectionNames");
    return *it;
}

}  // namespace app
