#include "shell/SecondPagePanelManager.h"

#include "platform/Tween.h"
#include "platform/ViewLookup.h"

#include <string>

namespace Rillway {

void SecondPagePanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_backBtn = ViewLookup::Get<Button>(panel, "Contain/back_Button");
    m_addCoinBtn = ViewLookup::Get<Button>(panel, "Contain/addCoin_Button");
    m_CoinTxt = ViewLookup::Get<Text>(panel, "Contain/CoinTxt");
    m_newGuideAddCoinImg = ViewLookup::Get<Image>(panel, "Contain/newBieGuideImage");
    containTrans = ViewLookup::Object(panel, "Contain");
}

void SecondPagePanelManager::OnEnable()
{
    if (GameObject* contain = gameObject()->Find("Contain"))
        Tweens::Move(contain, {0, 0, 0}, 0.3f);
}

void SecondPagePanelManager::OnDisable()
{
    if (GameObject* contain = gameObject()->Find("Contain"))
        contain->localPosition = {0, 274, 0};
}

void SecondPagePanelManager::SetCoinTxt(int pCoins)
{
    if (m_CoinTxt)
        m_CoinTxt->text = std::to_string(pCoins);
}

} // namespace Rillway
