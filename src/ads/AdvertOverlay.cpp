/*
 * Shows one advert panel with its captions and runs the caller's handler when the close button is
 * tapped. Show looks the view up, stores the handler and activates the panel; Hide drops the
 * handler. Texts or a button missing from the panel are skipped.
 */
#include "ads/AdvertOverlay.h"

#include "platform/GameObject.h"
#include "platform/ViewLookup.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Rillway {

const char* AdvertOverlay::NetworkCaption(AdsType network)
{
    return network == AdsType::AdsUnity ? "advert.unity" : "advert.admob";
}

const char* AdvertOverlay::FormatCaption(AdsIDType format)
{
    switch (format) {
    case AdsIDType::Banner:
        return "advert.banner";
    case AdsIDType::Inter:
        return "advert.interstitial";
    case AdsIDType::Reward:
        return "advert.rewarded";
    }
    return "";
}

void AdvertOverlay::FindView()
{
    if (m_viewFound)
        return;
    // Set even if the lookups find nothing, so they run once and the button gets one listener.
    m_viewFound = true;
    GameObject* panel = gameObject();
    m_networkTxt = ViewLookup::Get<Text>(panel, "networkTxt");
    m_formatTxt = ViewLookup::Get<Text>(panel, "formatTxt");
    m_countdownTxt = ViewLookup::Get<Text>(panel, "countdownTxt");
    m_closeBtn = ViewLookup::Get<Button>(panel, "closeButton");
    if (m_closeBtn)
        m_closeBtn->AddListener([this] {
            // The handler may show the next advert, which sets a new one.
            auto onClose = std::move(m_onCloseButton);
            // A moved-from function may still hold something, so it is emptied here; a second tap
            // then runs nothing.
            m_onCloseButton = nullptr;
            if (onClose)
                onClose();
        });
}

void AdvertOverlay::Show(AdsType network, AdsIDType format, std::function<void()> onCloseButton)
{
    FindView();
    m_onCloseButton = std::move(onCloseButton);
    if (m_networkTxt)
        m_networkTxt->SetCaption(NetworkCaption(network));
    if (m_formatTxt)
        m_formatTxt->SetCaption(FormatCaption(format));
    if (m_countdownTxt)
        m_countdownTxt->enabled = format == AdsIDType::Reward;
    gameObject()->SetActive(true);
}

void AdvertOverlay::SetSecondsLeft(double seconds)
{
    // Rounded up and never below zero: 4.2 shows 5, 0.3 shows 1 and -0.5 shows 0.
    if (m_countdownTxt)
        m_countdownTxt->SetText(std::to_string(static_cast<long>(std::ceil(std::max(0.0, seconds)))));
}

void AdvertOverlay::Hide()
{
    m_onCloseButton = nullptr;
    gameObject()->SetActive(false);
}

} // namespace Rillway
