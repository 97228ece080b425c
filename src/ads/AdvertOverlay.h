// The advert on screen: a panel over everything else that takes every tap,
// naming the network and the format, with a countdown for a rewarded video and
// a close button.
#pragma once

#include "ads/AdsIDType.h"
#include "ads/AdsType.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Text.h"

#include <functional>

namespace Rillway {

class AdvertOverlay : public ComponentOf<AdvertOverlay> {
public:
    AdvertOverlay() = default;
    // A copy looks its own view up.
    AdvertOverlay(const AdvertOverlay& other) : ComponentOf(other) {}

    // Looks the panel's texts and close button up, once.
    void FindView();
    // Shows the panel; `onCloseButton` runs when the viewer closes it early.
    void Show(AdsType network, AdsIDType format, std::function<void()> onCloseButton);
    // The countdown of a rewarded video, in whole seconds left.
    void SetSecondsLeft(double seconds);
    void Hide();

    // The keys of the captions that name the network and the format.
    static const char* NetworkCaption(AdsType network);
    static const char* FormatCaption(AdsIDType format);

    Text* m_networkTxt = nullptr;
    Text* m_formatTxt = nullptr;
    Text* m_countdownTxt = nullptr;
    Button* m_closeBtn = nullptr;

private:
    bool m_viewFound = false;
    std::function<void()> m_onCloseButton;
};

} // namespace Rillway
