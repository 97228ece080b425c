// The statistics screen, opened from the main menu: levels passed, stars and
// three-star levels, each passed level's best taps and time in a list that
// scrolls a page at a time, the play time and the daily streak.
#pragma once

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/PanelManager.h"
#include "platform/Text.h"
#include "shell/PlayStatistics.h"

#include <array>

namespace Rillway {

class StatisticsPanelManager : public PanelManager<StatisticsPanelManager> {
public:
    static constexpr const char* kClassName = "StatisticsPanelManager";
    // Rows of the list on one page.
    static constexpr int kRows = 6;

    // Reads the figures afresh and shows the list's first page.
    void Init() override;
    void FindView() override;
    void AddEventListener() override;

    // From the main menu's button.
    static void Open();
    // The list a page on (pPages 1) or back (-1), within its ends.
    void Scroll(int pPages);

    const PlayStatistics::Summary& Figures() const { return m_figures; }
    // The first level line on the page, from 0.
    int FirstLine() const { return m_first; }

private:
    struct Row {
        GameObject* object = nullptr;
        Text* level = nullptr;
        std::array<GameObject*, 3> stars{};
        Text* taps = nullptr;
        Text* time = nullptr;
    };
    void ShowFigures();
    void ShowPage();
    static void SetText(Text* pText, const std::string& pValue);
    static void SetCaption(Text* pText, const Caption& pCaption);
    static void SetEnabled(Button* pButton, bool pEnabled);

    Text* m_levelsTxt = nullptr;
    Text* m_starsTxt = nullptr;
    Text* m_threeStarTxt = nullptr;
    Text* m_playTimeTxt = nullptr;
    Text* m_streakTxt = nullptr;
    Text* m_bestStreakTxt = nullptr;
    std::array<Row, kRows> m_rows{};
    GameObject* m_emptyText = nullptr;
    Text* m_pageTxt = nullptr;
    Button* m_upBtn = nullptr;
    Button* m_downBtn = nullptr;
    Button* m_backBtn = nullptr;

    PlayStatistics::Summary m_figures;
    int m_first = 0;
};

} // namespace Rillway
