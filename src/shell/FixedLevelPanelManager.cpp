/*
 * Shows the fixed levels one chapter at a time, rebuilding the whole grid at each Init. Init first
 * settles the chapter, from the highest level reached, from the level last loaded or as
 * TurnChapter left it, and m_backAndFore decides whether the last loaded level may override it. It
 * then sets the buttons and fills the grid with copies of a template, whose state comes from the
 * preferences. A tap comes back to OnClickGridCell, which switches the panels and loads the level.
 */
#include "shell/FixedLevelPanelManager.h"

#include "board/RillwayGamePanelManager.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"
#include "shell/DailyChallengePanelManager.h"
#include "shell/LevelsGridCellController.h"
#include "shell/MyAudioManager.h"
#include "shell/MyGameManager.h"

#include <string>

namespace Rillway {

void FixedLevelPanelManager::FindView()
{
    GameObject* panel = gameObject();
    m_layerGrid = ViewLookup::Object(panel, "levelsGridPanel");
    m_chapterTxt = ViewLookup::Get<Text>(panel, "chapter_Txt");
    m_backBtn = ViewLookup::Get<Button>(panel, "back_Button");
    m_foreBtn = ViewLookup::Get<Button>(panel, "forw_Button");
    m_cellTemplate = ViewLookup::Object(panel, "CellTemplates/LevelsGridCell");
}

void FixedLevelPanelManager::AddEventListener()
{
    if (m_foreBtn)
        m_foreBtn->AddListener([this] { TurnChapter(1); });
    if (m_backBtn)
        m_backBtn->AddListener([this] { TurnChapter(-1); });
}

void FixedLevelPanelManager::Init()
{
    if (!viewFlag()) {
        LifecycleGuard();
        // Set before the check further down, which would otherwise replace the chapter chosen here
        // by that of the level last loaded.
        m_backAndFore = true;
        int maxLevel = MyGameManager::Instance() ? MyGameManager::Instance()->m_currMaxFixedLevel : 0;
        // A highest level of 15 gives chapter 1 and one of 16 gives chapter 2, whose first level
        // is then 16 * 2 - 15 = 17.
        m_currChapterIndex = maxLevel / kLevelsPerChapter + 1;
        m_currLevelIndex = kLevelsPerChapter * m_currChapterIndex - (kLevelsPerChapter - 1);
    }
    // Whoever opens the grid has left the daily challenge.
    if (auto* daily = DailyChallengePanelManager::Instance())
        daily->m_isNowAutoMode = false;

    for (const ObjectRef& cell : m_gridCells)
        if (GameObject* object = cell.get(); object && Scene::Active())
            Scene::Active()->Destroy(object);
    // The references are dropped with their objects, so the list holds just the cells of the
    // chapter built below.
    m_gridCells.clear();

    m_totalLevels = static_cast<int>(RillwayGamePanelManager::FixedLevels().levelDataInfo.size());
    if (!m_backAndFore) {
        int lastLoaded = RillwayGamePanelManager::Instance() ? RillwayGamePanelManager::Instance()->m_CurrLevel : 0;
        // Integer division rounds towards zero: no level loaded yet is chapter 1.
        m_currChapterIndex = (lastLoaded - 1) / kLevelsPerChapter + 1;
        m_currLevelIndex = kLevelsPerChapter * m_currChapterIndex - (kLevelsPerChapter - 1);
    }
    if (m_chapterTxt)
        m_chapterTxt->SetText(std::to_string(m_currChapterIndex));

    if (m_currChapterIndex >= m_totalLevels / kLevelsPerChapter) {
        if (m_foreBtn)
            m_foreBtn->gameObject()->SetActive(false);
    } else if (m_currChapterIndex < 2) {
        if (m_backBtn)
            m_backBtn->gameObject()->SetActive(false);
    } else {
        if (m_foreBtn)
            m_foreBtn->gameObject()->SetActive(true);
        if (m_backBtn)
            m_backBtn->gameObject()->SetActive(true);
    }

    int remaining = m_totalLevels - m_currLevelIndex + 1;
    // With 40 levels and a first level of 33, eight remain and eight cells are made; a first level
    // past the end gives a count below 1 and leaves the grid empty.
    int count = remaining >= kLevelsPerChapter ? kLevelsPerChapter : remaining;
    if (count < 1 || !m_cellTemplate || !m_layerGrid || !Scene::Active())
        return;
    IPreferenceStore& prefs = Prefs();
    auto onClick = [this](int level) { OnClickGridCell(level); };
    for (int i = 0; i < count; ++i) {
        int n = m_currLevelIndex + i;
        GameObject* object = Scene::Active()->Instantiate(*m_cellTemplate, m_layerGrid);
        object->SetName(std::to_string(n));
        object->localScale = {1, 1, 1};
        if (auto* cell = object->GetComponent<LevelsGridCellController>()) {
            std::string passed = "FixedLevel" + std::to_string(n), ready = "ReadyLevel" + std::to_string(n);
            // The passed key wins over the ready key when both exist, and the number stored under
            // it goes to the cell. Level 1 takes the tap handler with neither key, so that a fresh
            // profile has a level to start with; other levels without a key get no handler.
            if (prefs.HasKey(passed))
                cell->SetData(n, prefs.GetInt(passed), true, onClick);
            else if (prefs.HasKey(ready))
                cell->SetData(n, prefs.GetInt(ready), true, onClick);
            else if (n == 1)
                cell->SetData(1, 0, true, onClick);
            else
                cell->SetData(n, 0, false, nullptr);
            cell->Init();
        }
        m_gridCells.emplace_back(object);
    }
}

void FixedLevelPanelManager::TurnChapter(int pStep)
{
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayVolumnAudio(AudioType::Chapters, false, true, true);
    // Both indices move together to stay in step: from chapter 2 and level 17, a step of 1 gives
    // chapter 3 and level 33. The flag then makes Init keep them.
    m_currLevelIndex += kLevelsPerChapter * pStep;
    m_currChapterIndex += pStep;
    m_backAndFore = true;
    Init();
}

void FixedLevelPanelManager::OnClickGridCell(int level)
{
    using T = PushStackType;
    if (auto* audio = MyAudioManager::Instance())
        audio->PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    MyGameManager* game = MyGameManager::Instance();
    // Leaves before the board is touched, so no level is loaded when the panels can't be switched.
    if (!game)
        return;
    game->PushStackTrans({game->Panel("SecondPagePanel"), game->Panel("BattleUIPanel"), game->Panel("RillwayGamePanel"),
                          game->Panel("FixedLevelPanel")},
                         std::vector<T>{T::OnlyChangeShow, T::ChangeStackChangeShow, T::ChangeStackChangeShow,
                                        T::NeitherChange});
    if (auto* board = RillwayGamePanelManager::Instance())
        board->LoadLevel(level);
}

} // namespace Rillway
