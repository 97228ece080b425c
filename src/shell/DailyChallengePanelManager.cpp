/*
 * Keeps the day's levels as text entries, draws a cell for each and opens the next level once one
 * is won. An entry reads "level,stars,coins" when open and has just two fields while locked. Init
 * loads or seeds the list, and drawing it also finds how far the player has come. After a win the
 * order matters: CheckIfAlreadyGetCoins has to be asked before UpdateMyChallengeResult overwrites
 * the stars, and CheckIfUpgradeMaxLevel has to run before it so that the next level opens.
 */
#include "shell/DailyChallengePanelManager.h"

#include "board/ProfileKeys.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/PointerRelay.h"
#include "platform/Services.h"
#include "platform/TextFields.h"
#include "platform/Text.h"
#include "platform/ViewLookup.h"
#include "shell/DailyStreak.h"
#include "shell/LocalTimeStamp.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

#include <algorithm>

namespace Rillway {

namespace {

// The seed list in Init has to hold this many entries, or AllWonWith never answers true.
constexpr int kLevelsPerDay = 5;

// The whole field as a decimal number, or -1.
int ParseField(std::string_view field) { return WholeNumber(field).value_or(-1); }

// An open entry with a win: three fields, stars not "0".
bool IsWon(const std::string& entry)
{
    // A locked "2,0" fails on the field count, an open "2,0,0" on its stars, and "2,3,20" passes.
    const std::vector<std::string_view> fields = SplitFields(entry, ',');
    return fields.size() == 3 && fields[1] != "0";
}

} // namespace

void DailyChallengePanelManager::FindView()
{
    m_scrollView = ViewLookup::Object(gameObject(), "Scroll View/Viewport/Content");
}

void DailyChallengePanelManager::AddEventListener()
{
    if (!m_scrollView)
        return;
    // The tap target keeps its name, so every cell is reached by the same path
    // before and after its level opens; a tap asks the entry whether it is open.
    for (int i = 0; i < m_scrollView->childCount(); ++i) {
        GameObject* target = ViewLookup::Object(m_scrollView->GetChild(i), "bg_Image");
        if (!target)
            continue;
        // Only the index is captured; the entry is read at the tap, so a level opened later needs
        // no new listener.
        target->AddComponent<PointerRelay>()->onClick = [this, i](GameObject*) { OnClickCell(i); };
    }
}

void DailyChallengePanelManager::Init()
{
    LifecycleGuard();
    m_isNowAutoMode = true;
    GetMyChallengeResult();
    if (m_ChallengeList.empty()) {
        // Level 1 starts open without stars, the other four locked.
        m_ChallengeList = {"1,0,0", "2,0", "3,0", "4,0", "5,0"};
        ConcatResults();
    }
    // With every level won no open one tells where the sequence stands; left at
    // its start, a replay of level 1 in a new run would lock level 2 again and
    // pay it twice.
    if (std::all_of(m_ChallengeList.begin(), m_ChallengeList.end(), IsWon))
        m_maxPassedLevel = static_cast<int>(m_ChallengeList.size());
    if (!m_scrollView)
        return;
    // Stops at the shorter of cells and entries, so surplus cells stay as the scene has them.
    for (int i = 0; i < m_scrollView->childCount() && i < static_cast<int>(m_ChallengeList.size()); ++i)
        ShowCell(m_scrollView->GetChild(i), m_ChallengeList[static_cast<std::size_t>(i)]);
}

void DailyChallengePanelManager::ShowCell(GameObject* pCell, const std::string& pEntry)
{
    const std::vector<std::string_view> fields = SplitFields(pEntry, ',');
    if (auto* name = ViewLookup::Get<Text>(pCell, "name_Txt"))
        name->SetCaption("daily.level", {{"level", std::string(fields[0])}});
    const int n = ParseField(fields[0]);
    // A missing or unreadable star count becomes -1, which lights no star.
    const int s = fields.size() > 1 ? ParseField(fields[1]) : -1;
    // Exactly the stars of the latest result, also after a replay with fewer.
    for (int j = 1; j <= 3; ++j) {
        std::string k = std::to_string(j);
        SetShown(ViewLookup::Object(pCell, "image_" + k + "/star" + k), j <= s);
    }
    GameObject* checkmark = ViewLookup::Object(pCell, "checkmark_Image");
    auto* reward = ViewLookup::Get<Text>(pCell, "reward_Txt");
    GameObject* mask = ViewLookup::Object(pCell, "mask");
    GameObject* lock = ViewLookup::Object(pCell, "lock");
    const bool open = fields.size() == 3;
    if (open) {
        if (s != 0) {
            SetShown(checkmark, true);
            if (reward)
                reward->gameObject()->SetActive(false);
        } else {
            // The open level without a win marks the progress: for "3,0,0" the highest passed
            // level is 2. This makes drawing the cells part of the state that later results rely
            // on.
            m_maxPassedLevel = n - 1;
            SetShown(checkmark, false);
            if (reward) {
                reward->gameObject()->SetActive(true);
                reward->SetText(std::to_string(10 * n));
            }
        }
    } else {
        SetShown(checkmark, false);
        if (reward) {
            reward->gameObject()->SetActive(true);
            if (n != -1)
                reward->SetText(std::to_string(10 * n));
        }
    }
    SetShown(mask, !open);
    SetShown(lock, !open);
}

// Counts pLevel as won whatever its entry says: with levels 1 to 4 won, AllWonWith(5) is true even
// while the entry is "5,0,0".
bool DailyChallengePanelManager::AllWonWith(int pLevel) const
{
    if (static_cast<int>(m_ChallengeList.size()) != kLevelsPerDay)
        return false;
    for (int level = 1; level <= kLevelsPerDay; ++level)
        if (level != pLevel && !IsWon(m_ChallengeList[static_cast<std::size_t>(level - 1)]))
            return false;
    // An out-of-range level such as 0 answers false even when all five entries are won.
    return pLevel >= 1 && pLevel <= kLevelsPerDay;
}

void DailyChallengePanelManager::OnClickCell(int pIndex)
{
    if (pIndex < 0 || pIndex >= static_cast<int>(m_ChallengeList.size()))
        return;
    const std::vector<std::string_view> fields = SplitFields(m_ChallengeList[static_cast<std::size_t>(pIndex)], ',');
    const int level = ParseField(fields[0]);
    // Locked levels, and entries that name no level, start nothing.
    if (fields.size() != 3 || level < 1)
        return;
    MyGameManager* game = MyGameManager::Instance();
    // Without a game manager the day falls back to 1.
    PlayDailyLevel(level, game ? game->_loginDays : 1);
}

void DailyChallengePanelManager::PlayDailyLevel(int pLevel, int pDay)
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    if (MyGameManager* game = MyGameManager::Instance())
        game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel")});
    // The methods that record a result take no level and read this one, so it has to be set before
    // any of them runs. Level 3 is worth 30 coins.
    m_currDailyChallengeLevel = pLevel;
    m_currRewardCoins = 10 * pLevel;
    if (auto* board = RillwayGamePanelManager::Instance())
        board->SelfGenLoadLevel(pLevel, pDay);
}

// An empty profile string leaves the list as it is, which is how Init knows on a first run that it
// has to seed one.
void DailyChallengePanelManager::GetMyChallengeResult()
{
    const std::string stored = Prefs().GetString(ProfileKeys::kMyChallengeResult);
    if (stored.empty())
        return;
    std::vector<std::string_view> entries = SplitFields(stored, ';');
    // The text after the last ";" is no entry.
    entries.pop_back();
    // The views point into the local string; assigning them copies the text into strings that
    // outlive it.
    m_ChallengeList.assign(entries.begin(), entries.end());
}

// Writes for example "1,3,10;2,0,0;3,0;4,0;5,0;". The closing ";" is needed, as the loader drops
// whatever follows the last one and would otherwise lose level 5.
void DailyChallengePanelManager::ConcatResults()
{
    std::string joined;
    for (const std::string& entry : m_ChallengeList)
        joined += entry + ";";
    Prefs().SetString(ProfileKeys::kMyChallengeResult, joined);
}

bool DailyChallengePanelManager::CheckIfAlreadyGetCoins(int pLevel) const
{
    // A level outside the list counts as already paid.
    if (pLevel <= 0 || pLevel > static_cast<int>(m_ChallengeList.size()))
        return true;
    const std::vector<std::string_view> fields = SplitFields(m_ChallengeList[static_cast<std::size_t>(pLevel - 1)], ',');
    return fields.size() < 2 || fields[1] != "0";
}

// Moves on by one level at a time: with 2 passed, a win on level 3 makes it 3, while a replay of
// level 1 changes nothing.
void DailyChallengePanelManager::CheckIfUpgradeMaxLevel()
{
    if (m_maxPassedLevel <= kLevelsPerDay - 1 && m_currDailyChallengeLevel == m_maxPassedLevel + 1)
        m_maxPassedLevel = m_currDailyChallengeLevel;
}

void DailyChallengePanelManager::UpdateMyChallengeResult(int pStars)
{
    const int level = m_currDailyChallengeLevel;
    if (level < 1 || static_cast<int>(m_ChallengeList.size()) < level)
        return;
    // Overwrites the earlier result, so a replay with fewer stars lowers them.
    m_ChallengeList[static_cast<std::size_t>(level - 1)] =
        std::to_string(level) + "," + std::to_string(pStars) + "," + std::to_string(10 * level);
    // Winning level 2 with 2 as the highest passed level turns "3,0" into "3,0,0". A replay
    // further down fails the comparison, which keeps it from resetting a later level's stars.
    // Level 5 has no successor.
    if (level <= kLevelsPerDay - 1 && level == m_maxPassedLevel && static_cast<int>(m_ChallengeList.size()) > level)
        m_ChallengeList[static_cast<std::size_t>(level)] = std::to_string(level + 1) + ",0,0";
    ConcatResults();
}

// The current level counts as won, so this works before or after its result is written.
void DailyChallengePanelManager::RecordDayIfComplete() const
{
    if (!AllWonWith(m_currDailyChallengeLevel))
        return;
    // The day the results belong to: the start day, which a run past midnight keeps.
    const std::optional<LocalDate> start = LocalTimeStamp::Parse(Prefs().GetString(ProfileKeys::kLocalTime)).date;
    IDateService* date = Services::Get().date;
    // With neither a stored start day nor a date service, no day is recorded.
    if (start || date)
        DailyStreak::RecordCompleteDay(Prefs(), start ? *start : date->Today());
}

} // namespace Rillway
