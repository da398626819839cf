// Operations of the ad controller whose behaviour is not built yet. Each writes one information
// line naming itself (and what it was handed) and does nothing else; as each area of the plugin
// lands, its operations move out of this file into their own.

#include <string>

#include "ads/ad_controller.hpp"

namespace ads {

// Gives the controller's unbuilt operations a body that can be called without effect: each hands
// its name, with any arguments written out in brackets, to one helper that writes an information
// line. Operations that return a value give back the empty answer, false or an empty string, so
// callers take the path for having no ad or no configuration. FetchCloud is the exception, because
// start-up waits on it: it also runs the remote fetch and reports the end through
// ContinueAfterFetch. That hand-over must happen on each of its paths, or start-up goes on only
// when the timeout in StartFetch runs out.
void AdController::NotYetBuilt(std::string_view name) const {
    // The view is copied into a std::string because operator+ does not join a string and a
    // string_view in the common language standards. LoadAppOpenAd("x") ends up as
    // "AdController.LoadAppOpenAd(x): not built yet".
    LogInfo("AdController." + std::string(name) + ": not built yet");
}

}  // namespace ads
