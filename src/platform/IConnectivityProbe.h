// Whether the device reaches the network: one web request that the caller polls.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Rillway {

// One request under way. Polling advances it without ever waiting on the network.
class IProbeRequest {
public:
    virtual ~IProbeRequest() = default;
    // Nothing while the request is under way; then whether it ended without error.
    virtual std::optional<bool> Poll() = 0;
};

class IConnectivityProbe {
public:
    virtual ~IConnectivityProbe() = default;
    // Starts a request to `url` that gives up after `timeoutSeconds` of real time.
    virtual std::unique_ptr<IProbeRequest> Send(const std::string& url, double timeoutSeconds) = 0;
};

} // namespace Rillway
