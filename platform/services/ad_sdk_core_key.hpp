#pragma once
// The pass key that lets only the ad SDK make its ad handles (their constructors are public so
// that std::make_shared can call them).

namespace platform {

class AdSdkCoreKey {
  private:
    friend class AdSdkCore;
    friend class AdSdk;
    friend class ConsentInformation;
    AdSdkCoreKey() = default;
};

}  // namespace platform
