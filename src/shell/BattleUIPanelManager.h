// The in-game HUD over the board: level caption, score gauge and stars, the
// restart button and the two hints bought with coins.
#pragma once

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"
#include "platform/Text.h"

#include <array>
#include <string>
#include <vector>

namespace Rillway {

class BattleUIPanelManager : public PanelManager<BattleUIPanelManager> {
public:
    static constexpr const char* kClassName = "BattleUIPanelManager";

    static constexpr int kLightningCost = 25;
    static constexpr int kExplodeCost = 50;

    // The two board backgrounds from the scene: [0] the 4-wide sheet, [1] the 6-wide one.
    void Configure(const Json& settings) override;
    void Init() override;
    void FindView() override;
    void AddEventListener() override;
    void Dispose() override;

    void SetWhichLevelTxt(int level);
    // A level file has no number: its name stands in the caption.
    void SetLevelFileTxt(const std::string& pName);
    void SetBg();
    void SetScorePump();
    void SetStarDarkByCount(int count);
    void ResetStar();
    void SetResetExplode() { m_hasExplode = false; }
    int GetCurrGetStar() const { return m_currGetStar; }
    // The hint that removes pieces off the route: white and enabled, or grey and disabled.
    void SetRemoveNoUseEnabled(bool pEnabled);

    // The three buttons.
    void OnClickRestart();
    void OnClickLightning();
    void OnClickExplode();
    // Points the tutorial at a hint button 1.5 s after the HUD shows; the press it
    // leads to is free.
    Task SetNewBieGuide(Button* pTarget, bool pAdd);

    Text* m_WhichLevelTxt = nullptr;
    Button* m_NextBtn = nullptr;
    Button* m_removeNoUse = nullptr;
    Button* m_show4Tips = nullptr;
    Image* m_Bg = nullptr;
    Image* m_score_liquid = nullptr;
    // The hints' prices on their buttons, each on a badge with a coin.
    Image* m_show4TipsBadge = nullptr;
    Text* m_show4TipsCost = nullptr;
    Image* m_removeNoUseBadge = nullptr;
    Text* m_removeNoUseCost = nullptr;
    std::vector<std::string> m_bgSprites;
    std::array<Image*, 3> m_stars{};
    int m_start4TipsIndex = 1;
    int m_lengt4Tis = 0;
    int m_currLength4Tips = 0;
    int m_currGetStar = 3;
    bool m_hasExplode = false;
    bool _isNowLightning = false;
    bool _isNowShakingCmr = false;
    bool _isNowNewBieGuide = false;

private:
    // Whether a hint press costs coins: not the tutorial's, nor any on a level
    // file, which a designer tries out with the coins left as they are.
    bool HintIsPaid() const;
    // The hints' prices, or that they are free, as on a level file.
    void ShowHintPrices();
    // Sends a player short of coins, once per profile, to the second page's coin button.
    void GuideToAddCoins();
    // The lightning hint's walk along the route; answers whether an effect started.
    bool TipRoutePieces();
    // A hint changes the level in play, which the profile keeps.
    static void KeepLevel();
};

} // namespace Rillway
