#include "ads/SimulatedAdmobClient.h"

#include "ads/SimulatedAdmobBanner.h"
#include "ads/SimulatedAdmobInterstitial.h"

namespace Rillway {

std::unique_ptr<IAdmobBannerView> SimulatedAdmobClient::CreateBannerView(const std::string& unitId, AdSize /*size*/,
                                                                         AdPosition /*position*/)
{
    // One size and one place exist: the smart banner at the bottom.
    return std::make_unique<SimulatedAdmobBanner>(m_networks, unitId);
}

std::unique_ptr<IAdmobInterstitial> SimulatedAdmobClient::CreateInterstitial(const std::string& unitId)
{
    return std::make_unique<SimulatedAdmobInterstitial>(m_networks, unitId);
}

} // namespace Rillway
