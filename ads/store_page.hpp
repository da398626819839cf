#pragma once
// Opening a promoted game's store page: the page prefix (a setting of the dialog and the widgets)
// followed by the game's package name, percent-encoded, handed to the operating system through
// the platform's address opener, never through a shell.

#include <string>
#include <string_view>

namespace platform {
class Behaviour;
}

namespace ads {

// The store's page for a package, before the package name.
inline constexpr std::string_view kDefaultStorePagePrefix =
    "https://play.google.com/store/apps/details?id=";

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX.
std::string PercentEncode(std::string_view text);

// Opens prefix + PercentEncode(packageName) for `from`, naming `source` ("the dialog") in the
// information line written when it opens. An empty package name, a platform without an address
// opener or an address the opener refuses is a logged error or warning, and false.
bool OpenStorePage(const platform::Behaviour& from, std::string_view prefix,
                   std::string_view packageName, std::string_view source);

}  // namespace ads
