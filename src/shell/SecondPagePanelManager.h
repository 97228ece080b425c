// The frame over the chapter grid, the daily list and the game: coins, back, add coins.
#pragma once

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/PanelManager.h"

namespace Rillway {

class SecondPagePanelManager : public PanelManager<SecondPagePanelManager> {
public:
    static constexpr const char* kClassName = "SecondPagePanelManager";

    void FindView() override;
    void AddEventListener() override;
    void Dispose() override { _isBattlePanelActive = false; }
    // Every showing slides the frame's contents down into place.
    void OnEnable() override;
    void OnDisable() override;

    void SetCoinTxt(int pCoins);
    // The add-coin button's reward: the Gift placement's coins, not the
    // network's own figure, which is not the game's price.
    void RewardedReklamGosterildi();

    Button* m_backBtn = nullptr;
    Button* m_addCoinBtn = nullptr;
    Text* m_CoinTxt = nullptr;
    Image* m_newGuideAddCoinImg = nullptr;
    GameObject* containTrans = nullptr;
    // Set by the coin-shortage guide when it presses the add-coin button.
    bool _isBattlePanelActive = false;

private:
    void OnClickBack();
    void OnClickAddCoin();
};

} // namespace Rillway
