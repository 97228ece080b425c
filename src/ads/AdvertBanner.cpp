/*
 * Shows the banner strip with its network's caption and hides it by deactivating its object.
 */
#include "ads/AdvertBanner.h"

#include "ads/AdvertOverlay.h"
#include "platform/GameObject.h"
#include "platform/ViewLookup.h"

namespace Rillway {

void AdvertBanner::Show(AdsType network)
{
    // Looked up once, even if nothing is found; the caption is then skipped.
    if (!m_viewFound) {
        m_viewFound = true;
        m_networkTxt = ViewLookup::Get<Text>(gameObject(), "networkTxt");
    }
    if (m_networkTxt)
        m_networkTxt->SetCaption(AdvertOverlay::NetworkCaption(network));
    gameObject()->SetActive(true);
}

void AdvertBanner::Hide() { gameObject()->SetActive(false); }

} // namespace Rillway
