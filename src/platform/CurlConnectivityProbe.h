// The connectivity probe over libcurl's multi interface, so that a frame never
// waits on the network: each poll does what the sockets allow and returns.
#pragma once

#include "platform/IConnectivityProbe.h"

namespace Rillway {

class CurlConnectivityProbe : public IConnectivityProbe {
public:
    // Only http and https, no redirects, no proxy: the answer is about this
    // device reaching that address, and nothing else is ever contacted.
    std::unique_ptr<IProbeRequest> Send(const std::string& url, double timeoutSeconds) override;
};

} // namespace Rillway
