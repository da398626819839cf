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
};

}  // namespace platform
