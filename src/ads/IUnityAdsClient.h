// The second network's client library: a service that loads rewarded videos by
// itself once it has been initialised with the game's identifier.
#pragma once

#include <functional>
#include <string>

namespace Rillway {

enum class ShowResult { Finished, Skipped, Failed };

class IUnityAdsClient {
public:
    virtual ~IUnityAdsClient() = default;
    virtual bool isSupported() = 0;
    virtual bool isInitialized() = 0;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady() = 0;
    // The result arrives once the video is over (or could not be shown).
    virtual void Show(std::function<void(ShowResult)> resultCallback) = 0;
};

} // namespace Rillway
