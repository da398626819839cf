#pragma once
// What one load asks for. The game sends empty requests; keywords and extras are carried to the
// trace only.

#include <map>
#include <string>
#include <vector>

namespace platform {

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;

    // For the trace: " keyword=a key=value", empty for an empty request.
    std::string ToString() const {
        std::string text;
        for (const auto& keyword : keywords)
            text += " keyword=" + keyword;
        for (const auto& [key, value] : extras)
            text += " " + key + "=" + value;
        return text;
    }
};

}  // namespace platform
