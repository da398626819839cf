#pragma once
// What initialization reports: the state of every mediation adapter, in the SDK's adapter order.

#include <string>
#include <vector>

namespace platform {

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    std::string name;  // the adapter's class name, "HarborMediationAdapter"
    AdapterState state = AdapterState::NotReady;
    std::string description;  // why it is not ready, or empty
    double latency = 0.0;     // seconds the adapter took to start
};

struct InitializationStatus {
    std::vector<AdapterStatus> adapters;  // in the SDK's order
};

}  // namespace platform
