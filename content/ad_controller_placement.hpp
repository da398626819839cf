#pragma once
// The ad controller as the scenes place it: on one object with its analytics reporter (its
// fbhandler), its consent controller (_consentController) and its counter panel. The first one
// placed in a run stays for the whole run; one placed by a later scene removes itself.

namespace platform {
class Engine;
}

namespace ads {
class AdController;
}

namespace content {

ads::AdController& PlaceAdController(platform::Engine& engine);

}  // namespace content
