/*
 * Ships all three banner switches on, in an ordered document that keeps this order.
 */
#include "content/banner_switch_defaults.hpp"

namespace content {

nlohmann::ordered_json BannerSwitchDefaults() {
    return {
        {"Banner_Ad_Active", true},
        {"Native_Banner_Ad_Active", true},
        {"BigBanner_Ad_Active", true},
    };
}

}  // namespace content
