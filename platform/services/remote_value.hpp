#pragma once
// One value of the remote configuration, read as the caller needs it. Values travel as JSON
// (true, 3, "text", or a whole document); each reading converts the way a remote configuration
// service does, and a value the service lacks reads false, 0 or empty text.

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// Where a value came from: nowhere (the service lacks it), the registered defaults, or a fetch.
enum class RemoteValueSource { Static, Default, Remote };

class RemoteValue {
  public:
    RemoteValue() = default;
    RemoteValue(nlohmann::ordered_json value, RemoteValueSource source)
        : value_(std::move(value)), source_(source) {}

    // true, the number 1, or a text among "true", "1", "yes", "on" (any case). Anything else,
    // including a value that is no boolean at all (2, "maybe", a document), reads false.
    bool AsBool() const;
    // A number, true as 1, or a text that is a whole decimal number; otherwise 0.
    double AsNumber() const;
    // Text as it is, true/false as "true"/"false", numbers in JSON form, a document (object or
    // list) as compact JSON text; nothing as empty text.
    std::string AsText() const;

    RemoteValueSource Source() const { return source_; }
    const nlohmann::ordered_json& Json() const { return value_; }

  private:
    nlohmann::ordered_json value_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace platform
