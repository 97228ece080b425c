// The banner strip at the bottom of the screen, drawn over the game without
// taking its taps.
#pragma once

#include "ads/AdsType.h"
#include "platform/Component.h"
#include "platform/Text.h"

namespace Rillway {

class AdvertBanner : public ComponentOf<AdvertBanner> {
public:
    AdvertBanner() = default;
    // A copy looks its own view up.
    AdvertBanner(const AdvertBanner& other) : ComponentOf(other) {}

    void Show(AdsType network);
    void Hide();

    Text* m_networkTxt = nullptr;

private:
    bool m_viewFound = false;
};

} // namespace Rillway
