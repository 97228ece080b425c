// The dialog panel: sound settings, rating, advert offer, daily pass and coin gain,
// one sub-panel at a time, each with its own way back through the panel stack.
#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PanelManager.h"
#include "platform/Task.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "shell/ConfigType.h"

#include <array>
#include <optional>
#include <string>

namespace Rillway {

class ConfigUIPanelManager : public PanelManager<ConfigUIPanelManager> {
public:
    static constexpr const char* kClassName = "ConfigUIPanelManager";

    // Stores the mode of the next showing; shows nothing. `pMsg` is the coin
    // amount of the coin-gain mode.
    void SetData(ConfigType pType, std::optional<std::string> pMsg, bool pCoinGainInGame, ConfigType pForceType);

    void Init() override;
    void FindView() override;
    void AddEventListener() override;
    // The panel stack hides the dialog: no rating wait outlives it.
    void Dispose() override;

    // Leaves the dialog along the route of its mode.
    void OncloseCallBack();
    // A tap on star toggle `pIndex` (0 ... 4) of the rating sub-panel.
    void OnClickRateStar(int pIndex);

    GameObject* m_VolumnPanel = nullptr;
    GameObject* m_RatePanel = nullptr;
    GameObject* m_AdPanel = nullptr;
    GameObject* m_DailyPassPanel = nullptr;
    GameObject* m_CoinGainPanel = nullptr;
    Button* m_closeButton = nullptr;
    Button* m_adButton = nullptr;
    Button* m_dailyGoButton = nullptr;
    Text* m_howManyCoinsText = nullptr;
    std::array<Toggle*, 5> m_starsList{};
    int m_currRateStar = -1;

    ConfigType _configType = ConfigType::None;
    ConfigType _forceType = ConfigType::None;
    std::optional<std::string> _msg;
    bool _coinGainInGame = false;

private:
    // Shows `pShown` and hides the other four sub-panels.
    void ShowOnly(GameObject* pShown);
    // Star toggles 0 ... pIndex on, the rest off.
    void SetStarsOnUpTo(int pIndex);
    void OnClickDailyGo();
    // The end of the one-second wait after the latest star tap.
    Task RateAfterWait();
    // Back to the board with the HUD above it.
    void BackToGame();
    // A win opens the dialog over its board and HUD; once the dialog has led
    // to a list they belong to no stack entry and are put away.
    void LeaveTheWonBoard();

    // Set while the dialog itself switches the star toggles.
    bool m_settingStars = false;
};

} // namespace Rillway
