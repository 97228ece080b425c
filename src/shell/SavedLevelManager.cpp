#include "shell/SavedLevelManager.h"

#include "board/LevelCatalogue.h"
#include "board/ProfileKeys.h"
#include "board/Pump.h"
#include "board/RLProxy.h"
#include "board/RillwayGamePanelManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Services.h"
#include "shell/AnimatorEventInvalid.h"
#include "shell/BattleUIPanelManager.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/FixedLevelPanelManager.h"
#include "shell/MyGameManager.h"
#include "shell/TimerManager.h"

#include <algorithm>
#include <vector>

namespace Rillway {

namespace {

// The catalogue record of the level a saved record names, or none.
const LevelDataInfo* CatalogueRecord(const SavedLevelRecord& pRecord)
{
    if (!pRecord.IsDaily()) {
        const auto& levels = RillwayGamePanelManager::FixedLevels().levelDataInfo;
        if (pRecord.m_level < 1 || pRecord.m_level > static_cast<int>(levels.size()))
            return nullptr;
        return &levels[static_cast<std::size_t>(pRecord.m_level - 1)];
    }
    const auto& challenges = RillwayGamePanelManager::DailyLevels().challengeLevel;
    if (pRecord.m_challenge < 1 || pRecord.m_challenge > static_cast<int>(challenges.size()))
        return nullptr;
    const auto& days = challenges[static_cast<std::size_t>(pRecord.m_challenge - 1)].levelDataInfo;
    if (days.empty())
        return nullptr;
    return &days[static_cast<std::size_t>(RillwayGamePanelManager::DailyDayIndex(pRecord.m_day, days.size()))];
}

// The pieces a record builds, as the loader creates them: cells of a kind.
int PieceCount(const LevelDataInfo& pLevel, bool pIsDaily)
{
    const SearchBoard board = SearchBoardFromLevel(pLevel, pIsDaily ? false : pLevel.isSheet4X6);
    int count = 0;
    for (int32_t row = 0; row < board.Rows(); ++row)
        for (int32_t column = 0; column < board.Columns(); ++column)
            if (auto cell = board.At({row, column}); cell && cell->m_type != PumpType::None)
                ++count;
    return count;
}

std::string Describe(const SavedLevelRecord& pRecord)
{
    if (!pRecord.IsDaily())
        return "fixed level " + std::to_string(pRecord.m_level);
    std::string text = "daily challenge ";
    text += std::to_string(pRecord.m_challenge);
    text += " of day ";
    text += std::to_string(pRecord.m_day);
    return text;
}

AnimatorEventInvalid* Receiver(IPumpEffectReceiver* pReceiver) { return dynamic_cast<AnimatorEventInvalid*>(pReceiver); }

// A piece's effects of one kind that are showing: the charge or the light of
// the lightning, the break of the explosion.
bool EffectShown(const Pump& pPiece, EffectType pType)
{
    for (IPumpEffectReceiver* r : pPiece.m_AnimList)
        if (AnimatorEventInvalid* receiver = Receiver(r); receiver && receiver->m_effType == pType)
            if (receiver->gameObject()->activeSelf())
                return true;
    return false;
}

// The explosion has cleared the piece once its own picture is off.
bool PictureOff(const Pump& pPiece)
{
    const Image* picture = pPiece.gameObject()->GetComponent<Image>();
    return picture && !picture->enabled;
}

} // namespace

std::string SavedLevelManager::Mismatch(const SavedLevelRecord& pRecord) const
{
    const LevelDataInfo* level = CatalogueRecord(pRecord);
    if (!level)
        return Describe(pRecord) + " is not in the catalogue";
    if (SavedLevelRecord::Fingerprint(*level) != pRecord.m_fingerprint)
        return Describe(pRecord) + " is not the level it was saved from (a new catalogue)";
    if (PieceCount(*level, pRecord.IsDaily()) != static_cast<int>(pRecord.m_rotations.size()))
        return Describe(pRecord) + " holds another number of pieces";
    if (pRecord.IsDaily()) {
        // A day's daily levels are played on their day: the results they count
        // towards are gone by the next.
        auto* game = MyGameManager::Instance();
        if (!game || game->_loginDays != pRecord.m_day)
            return Describe(pRecord) + " belongs to another day";
        if (pRecord.m_listLevel < 1)
            return Describe(pRecord) + " names no level of the daily list";
    }
    return "";
}

std::optional<SavedLevelRecord> SavedLevelManager::Playable()
{
    IPreferenceStore& prefs = Prefs();
    if (!prefs.HasKey(ProfileKeys::kSavedLevel))
        return std::nullopt;
    std::string why;
    std::optional<SavedLevelRecord> record = SavedLevelRecord::Parse(prefs.GetString(ProfileKeys::kSavedLevel), why);
    if (record)
        why = Mismatch(*record);
    if (why.empty())
        return record;
    Forget();
    Log("saved level dropped: " + why);
    return std::nullopt;
}

void SavedLevelManager::Resume()
{
    std::optional<SavedLevelRecord> record = Playable();
    auto* game = MyGameManager::Instance();
    if (!record || !game)
        return;
    // The road the player took to the level, so that the back buttons lead
    // where they always do: the list or the grid, then the menu.
    if (record->IsDaily()) {
        auto* daily = DailyChallengePanelManager::Instance();
        if (!daily)
            return;
        game->PushStackTrans({game->Panel("DailyChallengePanel"), game->Panel("SecondPagePanel")});
        daily->PlayDailyLevel(record->m_challenge, record->m_day);
        daily->m_currDailyChallengeLevel = record->m_listLevel;
        daily->m_currRewardCoins = 10 * record->m_listLevel;
    } else {
        auto* grid = FixedLevelPanelManager::Instance();
        if (!grid)
            return;
        grid->m_backAndFore = false;
        game->PushStackTrans({game->Panel("FixedLevelPanel"), game->Panel("SecondPagePanel")});
        grid->OnClickGridCell(record->m_level);
    }
    Restore(*record);
}

void SavedLevelManager::Restore(const SavedLevelRecord& pRecord)
{
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    auto* hud = BattleUIPanelManager::Instance();
    if (!board || !store || !hud)
        return;
    std::vector<Pump*> pieces;
    for (int row = 0; row < store->RowCount(); ++row)
        for (int column = 0; column < store->ColumnCount(); ++column)
            if (Pump* piece = store->CheckIfPumpDataExist(row, column))
                pieces.push_back(piece);
    // The level then plays from its start, rather than from a part of what was saved.
    if (pieces.size() != pRecord.m_rotations.size()) {
        Log("saved level dropped: " + Describe(pRecord) + " was built with another number of pieces");
        return;
    }
    // The pieces are set up again as the loader would with the saved states,
    // in the frame of the load, before their first turn has moved them.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        pieces[i]->m_currRotateState = pRecord.m_rotations[i];
        pieces[i]->Go();
    }
    for (BoardCell cell : pRecord.m_lit)
        if (Pump* piece = store->CheckIfPumpDataExist(cell.row, cell.column))
            for (IPumpEffectReceiver* r : piece->m_AnimList)
                if (AnimatorEventInvalid* receiver = Receiver(r); receiver && receiver->m_effType == EffectType::Lightning)
                    receiver->LightAfterLighting();
    for (BoardCell cell : pRecord.m_broken)
        if (Pump* piece = store->CheckIfPumpDataExist(cell.row, cell.column))
            if (Image* picture = piece->gameObject()->GetComponent<Image>())
                picture->enabled = false;
    board->ResumeRating(pRecord.m_standard, pRecord.m_taps, pRecord.m_routePieces);
    hud->m_start4TipsIndex = pRecord.m_lightningIndex;
    hud->m_hasExplode = pRecord.m_explodeUsed;
    if (auto* timers = TimerManager::Instance())
        timers->SetCurrentSeconds(pRecord.m_seconds);
    // The load forgot the record; it is the level in play again.
    m_resumed = true;
    Save();
}

bool SavedLevelManager::CanSave() const
{
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    // A level file is tried out: the level the player left stays saved.
    if (!board || !store || board->IsLevelFile() || (board->m_CurrLevel == 0 && board->m_CurrAutoGenLevel == 0))
        return false;
    // Once the water runs the level is won, whatever is pressed meanwhile; a
    // daily level stays saved as its last tap left it until its win is stored.
    if (board->m_Mask && board->m_Mask->activeSelf())
        return false;
    // Before its route search a fresh level has no standard yet.
    const auto& route = store->GetTargetPumpData();
    return m_resumed || (route && !route->empty());
}

SavedLevelRecord SavedLevelManager::Capture() const
{
    auto* board = RillwayGamePanelManager::Instance();
    auto* store = RLProxy::Instance();
    auto* hud = BattleUIPanelManager::Instance();
    auto* daily = DailyChallengePanelManager::Instance();
    SavedLevelRecord record;
    if (daily && daily->m_isNowAutoMode) {
        record.m_challenge = board->m_CurrAutoGenLevel;
        record.m_listLevel = daily->m_currDailyChallengeLevel;
        record.m_day = board->m_CurrAutoGenDay;
    } else {
        record.m_level = board->m_CurrLevel;
    }
    if (const LevelDataInfo* level = CatalogueRecord(record))
        record.m_fingerprint = SavedLevelRecord::Fingerprint(*level);
    for (int row = 0; row < store->RowCount(); ++row)
        for (int column = 0; column < store->ColumnCount(); ++column)
            if (const Pump* piece = store->CheckIfPumpDataExist(row, column)) {
                record.m_rotations.push_back(piece->m_currRotateState);
                if (EffectShown(*piece, EffectType::Electric) || EffectShown(*piece, EffectType::Lightning))
                    record.m_lit.push_back({row, column});
                if (EffectShown(*piece, EffectType::Explode) || PictureOff(*piece))
                    record.m_broken.push_back({row, column});
            }
    record.m_taps = board->m_totalClicks;
    record.m_standard = board->m_standareClicks;
    record.m_routePieces = board->m_winPumpsCount;
    if (hud) {
        record.m_lightningIndex = hud->m_start4TipsIndex;
        record.m_explodeUsed = hud->m_hasExplode;
    }
    auto* timers = TimerManager::Instance();
    record.m_seconds = timers ? std::max(timers->CurrentSeconds(), 0.f) : 0.f;
    return record;
}

void SavedLevelManager::Save()
{
    if (CanSave())
        Prefs().SetString(ProfileKeys::kSavedLevel, Capture().ToText());
}

void SavedLevelManager::OnLevelLoaded()
{
    m_resumed = false;
    Forget();
}

void SavedLevelManager::OnLevelWon() { Forget(); }

void SavedLevelManager::Forget()
{
    if (Prefs().HasKey(ProfileKeys::kSavedLevel))
        Prefs().DeleteKey(ProfileKeys::kSavedLevel);
}

} // namespace Rillway
