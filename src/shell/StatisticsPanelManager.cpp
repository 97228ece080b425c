/*
 * Shows one snapshot of the player's figures, m_figures, which Init reads and everything else only
 * displays. FindView collects the views and AddEventListener binds the buttons; ShowFigures then
 * fills the tiles and ShowPage the six rows beginning at m_first. Scroll moves m_first by whole
 * pages and redraws from the same snapshot, without reading the profile again. A view that is null
 * is skipped, so an incomplete panel shows what it can.
 */
#include "shell/StatisticsPanelManager.h"

#include "board/RillwayGamePanelManager.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"
#include "shell/PlayTimeManager.h"
#include "shell/StatisticsText.h"

#include <algorithm>

namespace Rillway {

namespace {

// With no date service a default LocalDate stands in, so the figures can still be read.
LocalDate Today()
{
    IDateService* date = Services::Get().date;
    return date ? date->Today() : LocalDate{};
}

} // namespace

void StatisticsPanelManager::Open()
{
    PlayClick();
    if (MyGameManager* game = MyGameManager::Instance())
        game->PushStackTrans({game->Panel("StatisticsPanel")});
}

void StatisticsPanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_levelsTxt = ViewLookup::Get<Text>(panel, "levelsTile/value");
    m_starsTxt = ViewLookup::Get<Text>(panel, "starsTile/value");
    m_threeStarTxt = ViewLookup::Get<Text>(panel, "threeStarTile/value");
    m_playTimeTxt = ViewLookup::Get<Text>(panel, "playTimeTile/value");
    m_streakTxt = ViewLookup::Get<Text>(panel, "streakTile/value");
    m_bestStreakTxt = ViewLookup::Get<Text>(panel, "streakTile/caption");
    // Object names count from 1 and the arrays from 0: i = 0 is "List/Row1", and its second star,
    // "List/Row1/image_2/star2", goes to stars[1].
    for (int i = 0; i < kRows; ++i) {
        const std::string path = "List/Row" + std::to_string(i + 1);
        Row& row = m_rows[static_cast<std::size_t>(i)];
        row.object = ViewLookup::Object(panel, path);
        row.level = ViewLookup::Get<Text>(panel, path + "/level_Txt");
        for (int j = 1; j <= 3; ++j)
            row.stars[static_cast<std::size_t>(j - 1)] =
                ViewLookup::Object(panel, path + "/image_" + std::to_string(j) + "/star" + std::to_string(j));
        row.taps = ViewLookup::Get<Text>(panel, path + "/taps_Txt");
        row.time = ViewLookup::Get<Text>(panel, path + "/time_Txt");
    }
    m_emptyText = ViewLookup::Object(panel, "List/emptyText");
    m_pageTxt = ViewLookup::Get<Text>(panel, "List/pageText");
    m_upBtn = ViewLookup::Get<Button>(panel, "List/upButton");
    m_downBtn = ViewLookup::Get<Button>(panel, "List/downButton");
    m_backBtn = ViewLookup::Get<Button>(panel, "topBar/back_Button");
}

void StatisticsPanelManager::AddEventListener()
{
    if (m_upBtn)
        m_upBtn->AddListener([this] {
            PlayClick();
            Scroll(-1);
        });
    if (m_downBtn)
        m_downBtn->AddListener([this] {
            PlayClick();
            Scroll(1);
        });
    if (m_backBtn)
        m_backBtn->AddListener([] {
            PlayClick();
            if (MyGameManager* game = MyGameManager::Instance())
                game->BacktoForward();
        });
}

void StatisticsPanelManager::Init()
{
    LifecycleGuard();
    const int levels = static_cast<int>(RillwayGamePanelManager::FixedLevels().levelDataInfo.size());
    m_figures = PlayStatistics::Read(Prefs(), levels, Today());
    // The seconds of this run not saved yet count too.
    if (auto* clock = PlayTimeManager::Instance())
        m_figures.m_playSeconds = clock->Seconds();
    // Reset before ShowPage, since the old position was clamped to the previous snapshot's line
    // count and may not suit the new one.
    m_first = 0;
    ShowFigures();
    ShowPage();
}

void StatisticsPanelManager::Scroll(int pPages)
{
    const int lines = static_cast<int>(m_figures.m_levels.size());
    // First line of the last page, by integer division: 13 lines give 12 / 6 * 6 = 12, while 12
    // lines give 11 / 6 * 6 = 6, so an exact multiple adds no empty page.
    const int lastPage = lines == 0 ? 0 : (lines - 1) / kRows * kRows;
    // Both limits are multiples of kRows, so m_first stays on a page start. With 13 lines,
    // scrolling on from 12 asks for 18 and stays at 12.
    m_first = std::clamp(m_first + pPages * kRows, 0, lastPage);
    ShowPage();
}

// Bare numbers are written as plain text; figures with a unit or wording go through SetCaption
// with a key and values, so that the string table words them.
void StatisticsPanelManager::ShowFigures()
{
    const PlayStatistics::Summary& f = m_figures;
    SetText(m_levelsTxt, std::to_string(f.m_levelsPassed));
    SetText(m_starsTxt, std::to_string(f.m_stars) + "/" + std::to_string(f.m_maxStars));
    SetText(m_threeStarTxt, std::to_string(f.m_threeStarLevels));
    SetCaption(m_playTimeTxt, StatisticsText::PlayTime(f.m_playSeconds));
    SetCaption(m_streakTxt, StatisticsText::Days(f.m_dailyStreak));
    SetCaption(m_bestStreakTxt, {"stats.bestStreak", {{"best", std::to_string(f.m_bestDailyStreak)}}});
}

void StatisticsPanelManager::ShowPage()
{
    const auto& lines = m_figures.m_levels;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[static_cast<std::size_t>(i)];
        const int at = m_first + i;
        // Set both ways on each call: a row hidden on a short last page has to come back when the
        // player scrolls to a full one.
        if (row.object)
            row.object->SetActive(at < count);
        // A hidden row keeps its old texts, and skipping it keeps the index below within the list.
        if (at >= count)
            continue;
        const PlayStatistics::LevelLine& line = lines[static_cast<std::size_t>(at)];
        SetText(row.level, std::to_string(line.m_level));
        // Stars light from the left: with m_stars = 2, j = 0 and 1 are shown and j = 2 is hidden.
        for (int j = 0; j < 3; ++j)
            if (GameObject* star = row.stars[static_cast<std::size_t>(j)])
                star->SetActive(j < line.m_stars);
        SetText(row.taps, StatisticsText::Count(line.m_bestTaps));
        // LevelTime gives no caption for a time that was not kept; the dash then goes in as plain
        // text, being the same in every language.
        if (const std::optional<Caption> time = StatisticsText::LevelTime(line.m_bestMilliseconds))
            SetCaption(row.time, *time);
        else
            SetText(row.time, StatisticsText::kNotKept);
    }
    if (m_emptyText)
        m_emptyText->SetActive(count == 0);
    // Lines are counted from 1 for the player: with 13 lines, m_first = 6 reads 7 to 12 of 13, and
    // m_first = 12 reads 13 to 13, where the min stops it from claiming 18.
    if (count > 0)
        SetCaption(m_pageTxt, {"stats.page", {{"first", std::to_string(m_first + 1)},
                                              {"last", std::to_string(std::min(m_first + kRows, count))},
                                              {"count", std::to_string(count)}}});
    else
        SetText(m_pageTxt, "");
    // Up is off on the first page and down on the last: with 13 lines, 6 + 6 < 13 leaves down
    // enabled and 12 + 6 < 13 does not. An empty list disables both.
    SetEnabled(m_upBtn, m_first > 0);
    SetEnabled(m_downBtn, m_first + kRows < count);
}

void StatisticsPanelManager::SetText(Text* pText, const std::string& pValue)
{
    if (pText)
        pText->SetText(pValue);
}

void StatisticsPanelManager::SetCaption(Text* pText, const Caption& pCaption)
{
    if (pText)
        pText->SetCaption(pCaption.key, pCaption.args);
}

// The colour is only the look; interactable is set separately, so a button without an Image still
// changes state.
void StatisticsPanelManager::SetEnabled(Button* pButton, bool pEnabled)
{
    if (!pButton)
        return;
    // Greyed as the HUD greys a hint that cannot be used.
    if (auto* image = pButton->gameObject()->GetComponent<Image>())
        image->color = pEnabled ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
    pButton->interactable = pEnabled;
}

} // namespace Rillway
