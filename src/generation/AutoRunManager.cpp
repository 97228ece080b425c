// The generate-search-classify-export loop on the solver's own board.
#include "generation/AutoRunManager.h"

#include "board/Pump.h"
#include "board/PumpKinds.h"
#include "generation/DailyExportFile.h"
#include "generation/DataSelfGenerate.h"
#include "generation/SolverCellCode.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/ViewLookup.h"

#include <optional>

namespace Rillway {

namespace {

template <class TPump>
void AddTemplate(GameObject* pHolder, const char* pName)
{
    pHolder->CreateChild(pName)->AddComponent<TPump>();
}

} // namespace

// The order of the templates is part of the cell code's meaning: FindView lists them as the holder
// keeps them, and CheckPumpState picks one by position. Adding or moving one here changes which
// piece a kind number gives.
GameObject* AutoRunManager::CreatePanel(Scene& pScene)
{
    GameObject* panel = pScene.CreateRoot("AutoRun");
    panel->CreateChild("PumpPanel");
    // Hidden, so the templates themselves never wake; their copies do.
    GameObject* templates = panel->CreateChild("PumpTemplates");
    templates->SetActive(false);
    // Bare pieces: the solver draws nothing, and a candidate's pieces are
    // made and dropped thousands of times a second.
    AddTemplate<SingleLinePump>(templates, "SingleLine");
    AddTemplate<SingleCurvePump>(templates, "SingleCurve");
    AddTemplate<DoubleLinePump>(templates, "DoubleLine");
    AddTemplate<DoubleCurvePump>(templates, "DoubleCurve");
    AddTemplate<StartPointPump>(templates, "StartPump");
    AddTemplate<EndPointPump>(templates, "EndPump");
    panel->AddComponent<AutoRunManager>();
    return panel;
}

// The panel and templates are looked up only the first time, but each call begins a new candidate.
void AutoRunManager::Init()
{
    if (!viewFlag()) {
        SetViewFlag(true);
        FindView();
    }
    SelfGenLoadLevel();
}

void AutoRunManager::FindView()
{
    m_PumpPanel = ViewLookup::Object(gameObject(), "PumpPanel");
    m_PumpTemplates.clear();
    if (GameObject* holder = gameObject()->Find("PumpTemplates"))
        for (const auto& child : holder->children())
            m_PumpTemplates.push_back(child.get());
}

// Sets up one candidate: drops the last board, generates a new one, places its pieces and starts
// the task that judges it. That task calls back here until the loop is stopped, so whatever must
// not carry over between candidates has to be reset here.
void AutoRunManager::SelfGenLoadLevel()
{
    RLProxy* store = RLProxy::Instance();
    // The store holds plain pointers to the pumps, so it is emptied before their objects are
    // destroyed.
    store->ClearAutoPumpData();
    if (Scene* scene = Scene::Active()) {
        for (const ObjectRef& ref : m_PumpObjectList)
            if (GameObject* object = ref.get())
                scene->Destroy(object);
    }
    m_PumpObjectList.clear();
    m_startPump = m_endPump = nullptr;
    m_WinPumpData.clear();
    m_route = {};

    DataSelfGenerate* generator = DataSelfGenerate::Instance();
    generator->GenNewLevel();
    for (int row = 0; row < DataSelfGenerate::kRows; ++row)
        for (int column = 0; column < DataSelfGenerate::kColumns; ++column)
            CheckPumpState(DataSelfGenerate::result[static_cast<size_t>(row)][static_cast<size_t>(column)], row, column);
    m_PumpData = store->GetAutoPumpData();
    StartTask(IsGameWin());
}

// Turns one generated cell into a piece on the panel and enters it in the store. A cell whose code
// cannot be read or has no matching template stays empty, which the later lookups treat as no
// piece.
void AutoRunManager::CheckPumpState(const std::string& state, int row, int column)
{
    const std::optional<SolverCellCode> code = SolverCellCode::Read(state);
    if (!code)
        return;
    // Template K - 1 for kind K; a kind past the list has no template to copy.
    if (code->m_kind < 1 || code->m_kind > static_cast<int>(m_PumpTemplates.size()) || !m_PumpPanel)
        return;
    Scene* scene = Scene::Active();
    if (!scene)
        return;
    GameObject* object = scene->Instantiate(*m_PumpTemplates[static_cast<size_t>(code->m_kind - 1)], m_PumpPanel);
    object->localPosition = {0, 0, 0};
    object->angle = 0;
    // Listed before the check for a Pump, so the object is still destroyed with its candidate if
    // it has none.
    m_PumpObjectList.emplace_back(object);
    Pump* pump = object->GetComponent<Pump>();
    if (!pump)
        return;
    // A code without a rotation leaves the piece as its template has it.
    if (code->m_state)
        pump->m_currRotateState = *code->m_state;
    pump->row = row;
    pump->column = column;
    pump->Go();
    pump->m_isChose = true;
    RLProxy::Instance()->AddAutoPumpData(pump, row, column);
}

// Judges the current candidate after a one-second wait: finds the end pieces, searches for a
// route, exports the board if its class has room, then either stops the loop or loads the next
// candidate.
Task AutoRunManager::IsGameWin()
{
    co_await WaitForSeconds(1.0f);

    m_PumpData = RLProxy::Instance()->GetAutoPumpData();
    m_startPump = m_endPump = nullptr;
    for (const auto& cells : m_PumpData) {
        for (Pump* pump : cells) {
            if (pump && pump->m_type == PumpType::StartPump)
                m_startPump = pump;
            else if (pump && pump->m_type == PumpType::EndPump)
                m_endPump = pump;
        }
    }
    StartCheckWin(m_startPump);
    const std::vector<Pump*> route = GetEndPumpShortPath();
    ++m_candidateCount;
    // Stays true when there is no route or no room in its class, so such candidates can still end
    // the loop at the limit. It turns false only through StopOnError, which has already stopped
    // the loop.
    bool exported = true;
    if (!route.empty()) {
        // The length is counted without two of the route's cells: a route of 15 counts as 13,
        // which is class 2.
        const int levelClass = GetAvailLevel(static_cast<int>(route.size()) - 2, m_whichLevel);
        if (levelClass != -1)
            exported = RecordGenData(levelClass, m_whichLevel);
    }
    // A limit of zero or less means no limit.
    const bool enough = m_candidateLimit > 0 && m_candidateCount >= m_candidateLimit;
    if (exported && (enough || (m_stopWhenClassesFull && AllClassesFull())))
        m_isStopped = true;
    if (!m_isStopped)
        SelfGenLoadLevel();
}

Pump* AutoRunManager::CheckIfPumpExist(int pRow, int pColumn) const
{
    return RLProxy::Instance()->CheckIfAutoPumpDataExist(pRow, pColumn);
}

// Without a start piece m_route stays at its reset value. Otherwise the live pumps' types and
// rotations are copied onto a search board, so the search itself never touches the pumps.
void AutoRunManager::StartCheckWin(Pump* pStartPump)
{
    m_route = {};
    if (!pStartPump)
        return;
    // The search works on a copy of what it reads of each piece; the records
    // it keeps are its own and start empty on every candidate.
    SearchBoard board = SearchBoard::Sheet6Wide();
    for (int row = 0; row < RLProxy::kRows6; ++row)
        for (int column = 0; column < RLProxy::kColumns6; ++column)
            if (const Pump* pump = CheckIfPumpExist(row, column))
                board.Set({row, column}, SearchCell{pump->m_type, pump->m_currRotateState});
    m_route = m_search.Run(board);
}

std::vector<Pump*> AutoRunManager::GetEndPumpShortPath()
{
    if (!m_endPump || !m_route.m_found)
        return {};
    return FindPathPipes();
}

// Carries the search result back to the live pumps. m_isChose, set to true when a piece was
// placed, is overwritten for each stored piece, and the pumps on the route are returned in the
// route's order.
std::vector<Pump*> AutoRunManager::FindPathPipes()
{
    m_PumpData = RLProxy::Instance()->GetAutoPumpData();
    for (int row = 0; row < RLProxy::kRows6; ++row)
        for (int column = 0; column < RLProxy::kColumns6; ++column)
            if (Pump* pump = CheckIfPumpExist(row, column))
                pump->m_isChose = m_route.IsChose({row, column});
    m_startCompareIndex = m_search.StartCompareIndex();
    m_endCompareIndex = m_search.EndCompareIndex();
    m_WinPumpData.clear();
    for (const BoardCell& cell : m_route.m_route)
        m_WinPumpData.push_back(CheckIfPumpExist(cell.row, cell.column));
    return m_WinPumpData;
}

// Classes are three lengths wide: 10 to 12 give 1, 13 to 15 give 2, 16 to 18 give 3 and 19 to 21
// give 4. From 22 up it is 5, and 9 or fewer gives -1, too short to export.
int AutoRunManager::ClassOfRoute(int pPumpsCount)
{
    if (pPumpsCount <= 9)
        return -1;
    if (pPumpsCount >= 22)
        return 5;
    return (pPumpsCount - 10) / 3 + 1;
}

int AutoRunManager::GetAvailLevel(int pPumpsCount, int& pWhichLevel)
{
    return CountLevelIn(m_levelDic, pPumpsCount, pWhichLevel);
}

// Reserves the next level number in the route's class before anything is written. The new count is
// also the number, so the second route of a class becomes level 2. A route that is too short or
// whose class is full gives -1 in both results and leaves the counts alone.
int AutoRunManager::CountLevelIn(std::map<int, int>& pLevelDic, int pPumpsCount, int& pWhichLevel)
{
    const int levelClass = ClassOfRoute(pPumpsCount);
    if (levelClass == -1) {
        pWhichLevel = -1;
        return -1;
    }
    const auto found = pLevelDic.find(levelClass);
    if (found == pLevelDic.end()) {
        pLevelDic[levelClass] = 1;
        pWhichLevel = 1;
        return levelClass;
    }
    if (found->second < kLevelsPerClass) {
        pWhichLevel = ++found->second;
        return levelClass;
    }
    pWhichLevel = -1;
    return -1;
}

int AutoRunManager::ExportedCount(int pClass) const
{
    const auto found = m_levelDic.find(pClass);
    // The count was raised before the file was written, so the class whose export failed has one
    // taken off: 4 reserved there means 3 exported.
    return (found == m_levelDic.end() ? 0 : found->second) - (pClass == m_failedClass ? 1 : 0);
}

bool AutoRunManager::AllClassesFull() const
{
    for (int levelClass = 1; levelClass <= DailyExportFile::kClassCount; ++levelClass)
        if (ExportedCount(levelClass) < kLevelsPerClass)
            return false;
    return true;
}

std::string AutoRunManager::ExportPath(int pClass) const
{
    return DailyExportFile::PathOf(m_exportFolder.empty() ? Resources::DataDir() : m_exportFolder, pClass);
}

// Always returns false, so RecordGenData can pass the failure straight on to IsGameWin, where
// m_isStopped keeps the next candidate from loading.
bool AutoRunManager::StopOnError(int pClass, const std::string& pPath, const std::string& pProblem)
{
    m_failedClass = pClass;
    m_stopError = pPath + ": " + pProblem;
    Log("AutoRun: " + m_stopError + "; nothing was written and the loop stops");
    m_isStopped = true;
    return false;
}

// Adds the candidate to its class file by reading the whole text, inserting the level block at the
// marker and writing everything back. The file must already exist with its marker, as it is not
// created here. The block comes from the generator's current result, so this has to run before the
// next candidate is generated.
bool AutoRunManager::RecordGenData(int pClassName, int pWhichLevel)
{
    if (pClassName < 1 || pClassName > DailyExportFile::kClassCount)
        return true;
    m_pumpData = DailyExportFile::LevelBlock(DataSelfGenerate::result, pWhichLevel);

    const std::string path = ExportPath(pClassName);
    IFileText* files = Services::Get().files;
    std::optional<std::string> old = files ? files->ReadAllText(path) : std::nullopt;
    // A missing file service also ends here, so `files` is not null at the write below.
    if (!old)
        return StopOnError(pClassName, path, "the export file is missing or cannot be read");
    // A file that already starts with a byte-order mark keeps exactly one.
    m_tempString = std::string(DailyExportFile::WithoutByteOrderMark(*old));
    std::string problem;
    const std::optional<DailyExportFile::Split> split = DailyExportFile::SplitAtMarker(m_tempString, &problem);
    if (!split)
        return StopOnError(pClassName, path, "the export file " + problem);
    m_tempStringArray = {split->m_before, split->m_after};
    m_pumpClassData = split->m_before + m_pumpData + split->m_after;

    if (!files->WriteAllText(path, DailyExportFile::WrittenText(m_pumpClassData)))
        return StopOnError(pClassName, path, "the export file cannot be written");
    return true;
}

} // namespace Rillway
