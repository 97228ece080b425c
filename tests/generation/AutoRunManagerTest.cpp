// The solver panel: classes, the export blocks and their file, the faults that stop the loop, and the loop itself.
#include "generation/AutoRunManager.h"

#include "board/TestPictures.h"
#include "board/Pump.h"
#include "generation/DailyExportFile.h"
#include "generation/DataSelfGenerate.h"
#include "platform/DiskFileText.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"
#include "support/ReadFile.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Rillway {
namespace {

using testing::HasSubstr;

// Both constants are string_views, so joining them with other text needs an explicit std::string,
// while a stream takes them as they are.
constexpr std::string_view kMarker = DailyExportFile::kMarker;
constexpr std::string_view kBom = DailyExportFile::kByteOrderMark;

// A level whose every cell can be told apart in the block.
DataSelfGenerate::Table KnownLevel()
{
    DataSelfGenerate::Table table;
    for (auto& row : table)
        row.fill("1,0,1,0");
    // The source (kind 5) goes in the first cell and the sink (kind 6) in the last one, row 7
    // column 5. The three codes between them differ from the fill and sit off the diagonal, so a
    // swapped row and column would change the table.
    table[0][0] = "5,0,3,0";
    table[7][5] = "6,1,0,0";
    table[3][2] = "3,0,4,0";
    table[5][1] = "4,0,2,0";
    table[6][4] = "2,0,2,0";
    return table;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" in "aaa"
// gives 2, at 0 and at 1.
size_t CountOf(std::string_view pText, std::string_view pPart)
{
    size_t count = 0;
    for (size_t at = pText.find(pPart); at != std::string_view::npos; at = pText.find(pPart, at + 1))
        ++count;
    return count;
}

// Each test gets a new scene with one solver panel that has not been started. A test either calls
// the manager's steps directly or calls Init and moves simulated time on through loop. Exports
// land in the in-memory map services.files.files unless a test points Services::Get().files at a
// disk.
class AutoRunManagerTest : public ::testing::Test {
protected:
    AutoRunManagerTest()
    {
        // The manager is a component of the panel object in scene, so the fixture keeps a plain
        // pointer and does not delete it.
        manager = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
        manager->m_exportFolder = "exports";
    }

    // Indexing adds an empty entry for a path that is not there yet, so a test about a missing
    // file must not look it up through this.
    std::string& File(int pClass) { return services.files.files[manager->ExportPath(pClass)]; }

    // Steps the loop until pDone or pFrames simulated seconds.
    template <class TDone>
    void RunUntil(TDone pDone, int pFrames = 400)
    {
        // The condition is tested before each step, so one that already holds moves no time.
        // Running out of frames is silent; callers assert the condition again afterwards.
        for (int frame = 0; frame < pFrames && !pDone(); ++frame)
            loop.Step(1.0f);
    }

    HeadlessServices services;
    GameContext game;
    Scene scene;
    // loop binds to scene in its initialiser, so scene has to be declared above it; destruction
    // then runs the other way, loop first.
    FrameLoop loop{scene};
    AutoRunManager* manager = nullptr;
};

TEST_F(AutoRunManagerTest, ClassesFollowTheShortestRoutesLength)
{
    struct Case {
        int pieces;
        int levelClass;
    };
    // Both ends of the classes: 10 to 12 pieces are class 1, 13 to 15 class 2, 16 to 18 class 3,
    // 19 to 21 class 4, and 22 or more class 5. Nine or fewer, and 0 for no route, are no class.
    const std::vector<Case> cases = {{0, -1}, {9, -1}, {10, 1}, {12, 1}, {13, 2}, {15, 2}, {16, 3},
                                     {18, 3}, {19, 4}, {21, 4}, {22, 5}, {46, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(AutoRunManager::ClassOfRoute(c.pieces), c.levelClass) << c.pieces;
        int whichLevel = 0;
        // Unlike ClassOfRoute, this call has an effect: when it returns a class it also takes that
        // class's next level number and counts it. Calling it twice for one level would use up two
        // numbers.
        EXPECT_EQ(manager->GetAvailLevel(c.pieces, whichLevel), c.levelClass) << c.pieces;
        if (c.levelClass == -1) {
            EXPECT_EQ(whichLevel, -1) << c.pieces;
        }
    }
    // Every class has counted two of the cases.
    EXPECT_EQ(manager->ExportedCount(1), 2);
    EXPECT_EQ(manager->ExportedCount(5), 2);
}

TEST_F(AutoRunManagerTest, AClassTakesAHundredLevelsARunAndTheOthersGoOn)
{
    int whichLevel = 0;
    for (int level = 1; level <= AutoRunManager::kLevelsPerClass; ++level) {
        // 11 pieces is class 1, so the numbers handed out are 1, 2, 3 and so on up to
        // kLevelsPerClass.
        ASSERT_EQ(manager->GetAvailLevel(11, whichLevel), 1);
        ASSERT_EQ(whichLevel, level);
    }
    // 10 pieces is class 1 as well, which is now full, so the answer is the same -1 as for a route
    // too short for a class. 14 pieces is class 2, whose own count still starts at 1.
    EXPECT_EQ(manager->GetAvailLevel(10, whichLevel), -1);
    EXPECT_EQ(whichLevel, -1);
    EXPECT_EQ(manager->GetAvailLevel(14, whichLevel), 2);
    EXPECT_EQ(whichLevel, 1);
    EXPECT_FALSE(manager->AllClassesFull());
}

TEST_F(AutoRunManagerTest, EachExportAddsANumberedBlockAndKeepsTheTextAroundTheMarker)
{
    // RecordGenData is given a class and a number but no level: it writes what the static
    // DataSelfGenerate::result holds, so that has to be set before the call.
    DataSelfGenerate::result = KnownLevel();
    // The text starts without a byte-order mark, so the first export has to add one and the next
    // three must not add another.
    File(2) = "// head\n" + std::string(kMarker) + "\n// tail";
    const int exports = 4;
    for (int level = 1; level <= exports; ++level)
        ASSERT_TRUE(manager->RecordGenData(2, level));

    const std::string& text = File(2);
    ASSERT_TRUE(text.starts_with(std::string(kBom) + "// head\n\n\t\tnew string[][]"));
    EXPECT_EQ(CountOf(text, kBom), 1u);
    EXPECT_EQ(CountOf(text, kMarker), 1u);
    // The marker closes the last block; each export added one line feed at the end.
    EXPECT_TRUE(text.ends_with("},//4" + std::string(DailyExportFile::kBlockEnd) + std::string(kMarker) + "\n// tail\n\n\n\n"));
    // Reading the text back checks the cells and the order: a new block goes in where the marker
    // stood, after the older ones, so the numbers run 1 to 4 from the top.
    const std::vector<DailyExportFile::Block> blocks = DailyExportFile::ReadBlocks(text, "class 2");
    ASSERT_EQ(blocks.size(), static_cast<size_t>(exports));
    for (int i = 0; i < exports; ++i) {
        EXPECT_EQ(blocks[static_cast<size_t>(i)].m_number, i + 1);
        EXPECT_EQ(blocks[static_cast<size_t>(i)].m_cells, KnownLevel());
    }
    EXPECT_EQ(services.files.writes.size(), static_cast<size_t>(exports));
}

TEST_F(AutoRunManagerTest, AnExportIsByteForByteTheExporterFormat)
{
    // On disk, from a file that already has a byte-order mark: it keeps exactly one.
    DiskFileText disk;
    // Services::Get() is shared by the code under test, and disk is a local of this test, so the
    // last line puts the in-memory files back before disk goes.
    Services::Get().files = &disk;
    manager->m_exportFolder = Testing::MakeTempFolder();
    const std::string path = manager->ExportPath(3);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before RecordGenData reads it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << kBom << "// Levels of class 3\n" << kMarker << "\n// end\n";
    DataSelfGenerate::result = KnownLevel();
    ASSERT_TRUE(manager->RecordGenData(3, 1));
    ASSERT_TRUE(manager->RecordGenData(3, 2));
    // The expected file holds the header and tail lines above with KnownLevel twice, numbered 1
    // and 2. A change to any of these has to be made in that file as well.
    EXPECT_EQ(Testing::ReadFile(path), Testing::ReadFile(std::string(RILLWAY_TEST_DIR) + "/generation/data/TwoExportsOfClass3.cs"));
    Services::Get().files = &services.files;
}

TEST_F(AutoRunManagerTest, AClassOutsideOneToFiveWritesNothing)
{
    // True means that no fault occurred, not that a block was written. 0 and 6 are the neighbours
    // of the valid range.
    EXPECT_TRUE(manager->RecordGenData(0, 1));
    EXPECT_TRUE(manager->RecordGenData(6, 1));
    EXPECT_TRUE(services.files.writes.empty());
    EXPECT_FALSE(manager->IsStopped());
}

TEST_F(AutoRunManagerTest, AFileThatCannotTakeTheBlockStopsTheLoopAndKeepsItsText)
{
    struct Case {
        const char* what;
        std::optional<std::string> file;
        const char* logged;
    };
    const std::string marker(kMarker);
    // nullopt stands for no file at all, which differs from a file with text but no marker. Two
    // markers are refused too, as a block has one place to go.
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, "the export file is missing or cannot be read"},
        {"no marker", "// no marker here\n", "the export file holds no marker"},
        {"two markers", "// one " + marker + " and two " + marker + "\n", "the export file holds 2 markers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A manager that has stopped stays stopped, so each case needs a panel of its own. The
        // fixture's manager shares the scene but is never started here.
        AutoRunManager* fresh = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
        fresh->m_exportFolder = "faults";
        services.files.files.clear();
        services.files.writes.clear();
        // All five files get the same text, because the class of the first candidate worth
        // exporting is not known beforehand.
        if (c.file)
            for (int levelClass = 1; levelClass <= 5; ++levelClass)
                services.files.files[fresh->ExportPath(levelClass)] = *c.file;
        const auto before = services.files.files;

        fresh->Init();
        // Several seconds may pass before the stop: a candidate with a route under ten pieces has
        // no class, so no file is touched for it.
        RunUntil([fresh] { return fresh->IsStopped(); });
        ASSERT_TRUE(fresh->IsStopped());
        EXPECT_TRUE(fresh->StoppedOnError());
        EXPECT_THAT(fresh->StopError(), HasSubstr(c.logged));
        EXPECT_THAT(fresh->StopError(), HasSubstr("faults/DailyChallengeLevel"));
        EXPECT_THAT(services.log.Lines().back(), HasSubstr(fresh->StopError()));
        EXPECT_TRUE(services.files.writes.empty());
        EXPECT_EQ(services.files.files, before);
        // The level that could not be written is not counted as exported.
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            EXPECT_EQ(fresh->ExportedCount(levelClass), 0) << levelClass;

        // Stopped for good: no task waits, no candidate follows.
        const int64_t checked = fresh->CandidateCount();
        EXPECT_FALSE(fresh->HasTasks());
        loop.Step(1.0f);
        loop.Step(1.0f);
        EXPECT_EQ(fresh->CandidateCount(), checked);
        scene.Destroy(fresh->gameObject());
    }
}

TEST_F(AutoRunManagerTest, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    // The test relies on the folder's permission bits, which do not hold root back.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder all the same";
    DiskFileText disk;
    Services::Get().files = &disk;
    const std::string folder = Testing::MakeTempFolder();
    manager->m_exportFolder = folder;
    const std::string old = std::string(kBom) + "// kept\n" + std::string(kMarker) + "\n";
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        std::ofstream(manager->ExportPath(levelClass), std::ios::binary) << old;
    // The five files are made first, because the folder takes no new entries after this. They stay
    // writable themselves, so the fault expected below comes from the folder: the text is not
    // simply written over the old file in place.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    manager->Init();
    RunUntil([this] { return manager->IsStopped(); });
    // Write permission comes back before the assertions, so a failing one does not leave a folder
    // behind whose entries cannot be removed.
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(manager->StoppedOnError());
    EXPECT_THAT(manager->StopError(), HasSubstr("cannot be written"));
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        EXPECT_EQ(Testing::ReadFile(manager->ExportPath(levelClass)), old);
    // Five entries are the five export files, so the failed write left no other file beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 5);
    Services::Get().files = &services.files;
}

TEST_F(AutoRunManagerTest, TheLoopChecksOneCandidateASimulatedSecond)
{
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        File(levelClass) = std::string(kMarker);
    // The seed is set before Init so that the 300 candidates, and with them the bounds on the
    // exports below, are the same in each run.
    services.random.Seed(11);
    manager->Init();
    // Nothing is checked before its second is up.
    loop.Step(0.5f);
    EXPECT_EQ(manager->CandidateCount(), 0);
    loop.Step(0.5f);
    EXPECT_EQ(manager->CandidateCount(), 1);
    for (int frame = 0; frame < 299; ++frame)
        loop.Step(1.0f);
    // Two half seconds and 299 whole ones make 300. These values are exact in a float, so the time
    // adds up without rounding.
    EXPECT_EQ(manager->CandidateCount(), 300);
    EXPECT_DOUBLE_EQ(loop.time(), 300.0);

    int exported = 0;
    for (int levelClass = 1; levelClass <= 5; ++levelClass) {
        const auto blocks = DailyExportFile::ReadBlocks(File(levelClass), "class " + std::to_string(levelClass));
        // The files started with no blocks, so the blocks in a file and the manager's count for
        // its class have to agree.
        ASSERT_EQ(static_cast<int>(blocks.size()), manager->ExportedCount(levelClass));
        for (size_t i = 0; i < blocks.size(); ++i)
            EXPECT_EQ(blocks[i].m_number, static_cast<int>(i) + 1);
        exported += static_cast<int>(blocks.size());
    }
    // About a quarter of the candidates have a route of ten pieces or more.
    EXPECT_GT(exported, 40);
    EXPECT_LT(exported, 120);
    // Only the candidate being checked has pieces.
    EXPECT_EQ(manager->m_PumpObjectList.size(), 48u);
}

TEST_F(AutoRunManagerTest, ASeedRunsTheSameCandidates)
{
    // One complete run on a panel of its own, returning the text of its five files in class order.
    // Comparing that text covers the class and number each level got as well as its cells.
    const auto run = [this](uint64_t pSeed) {
        AutoRunManager* fresh = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
        fresh->m_exportFolder = "seed" + std::to_string(pSeed);
        // Seed 21 runs twice in the same folder, so the files go back to a bare marker first;
        // otherwise the second run would add to the blocks of the first.
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            services.files.files[fresh->ExportPath(levelClass)] = std::string(kMarker);
        services.random.Seed(pSeed);
        // The limit stops the loop after 120 candidates, well inside the 400 seconds RunUntil
        // allows.
        fresh->m_candidateLimit = 120;
        fresh->Init();
        RunUntil([fresh] { return fresh->IsStopped(); });
        std::string all;
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            all += services.files.files[fresh->ExportPath(levelClass)];
        EXPECT_EQ(fresh->CandidateCount(), 120);
        scene.Destroy(fresh->gameObject());
        return all;
    };
    const std::string first = run(21);
    EXPECT_EQ(run(21), first);
    EXPECT_NE(run(22), first);
}

TEST_F(AutoRunManagerTest, TheLoopCanStopWhenEveryClassIsFull)
{
    for (int levelClass = 1; levelClass <= 5; ++levelClass)
        File(levelClass) = std::string(kMarker);
    // Four classes already full in this run; class 5 needs one more.
    for (int levelClass = 1; levelClass <= 4; ++levelClass)
        manager->m_levelDic[levelClass] = AutoRunManager::kLevelsPerClass;
    // With 99 levels counted, the next one of class 5 gets number 100 and fills the class. Numbers
    // follow this count, not the blocks in the file, which is why the file's single block is
    // number 100.
    manager->m_levelDic[5] = AutoRunManager::kLevelsPerClass - 1;
    manager->m_stopWhenClassesFull = true;
    services.random.Seed(3);
    manager->Init();
    // The loop has to wait for a route of 22 pieces or more, so it gets far more time than the
    // default 400 seconds.
    RunUntil([this] { return manager->IsStopped(); }, 5000);
    ASSERT_TRUE(manager->IsStopped());
    EXPECT_FALSE(manager->StoppedOnError());
    EXPECT_TRUE(manager->AllClassesFull());
    EXPECT_EQ(DailyExportFile::ReadBlocks(File(5), "class 5").size(), 1u);
    EXPECT_EQ(DailyExportFile::ReadBlocks(File(5), "class 5")[0].m_number, 100);
    for (int levelClass = 1; levelClass <= 4; ++levelClass)
        EXPECT_EQ(File(levelClass), std::string(kMarker));
}

TEST_F(AutoRunManagerTest, CellCodesBecomePiecesOnTheSolversBoard)
{
    // Init is not called here, so the view is looked up by hand before pieces are placed under
    // m_PumpPanel.
    manager->FindView();
    struct Case {
        const char* code;
        bool piece;
        PumpType type;
        int state;
    };
    // The first number of a code is the kind and the third is the state plus one: "2,0,3,0" is a
    // SingleCurve in state 2. An empty cell (-1), text that is no number and the unknown kind 7
    // make no piece.
    const std::vector<Case> cases = {
        {"2,0,3,0", true, PumpType::SingleCurve, 2},
        {"3,0,4,0", true, PumpType::DoubleLine, 3},
        {"5,0,1,0", true, PumpType::StartPump, 0},
        // The sink's code gives state -1, which nothing reads.
        {"6,1,0,0", true, PumpType::EndPump, -1},
        {"-1,0,0,0", false, PumpType::None, 0},
        {"x,0,1,0", false, PumpType::None, 0},
        {"7,0,1,0", false, PumpType::None, 0},
    };
    RLProxy* store = RLProxy::Instance();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The case's index is its row, so the seven cases fill rows 0 to 6 of column 2 and none
        // replaces another.
        const int row = static_cast<int>(i);
        manager->CheckPumpState(c.code, row, 2);
        Pump* pump = store->CheckIfAutoPumpDataExist(row, 2);
        ASSERT_EQ(pump != nullptr, c.piece) << c.code;
        if (!pump)
            continue;
        EXPECT_EQ(pump->m_type, c.type) << c.code;
        EXPECT_EQ(pump->m_currRotateState, c.state) << c.code;
        EXPECT_EQ(pump->row, row);
        EXPECT_EQ(pump->column, 2);
        EXPECT_EQ(pump->gameObject()->parent(), manager->m_PumpPanel);
    }
    EXPECT_EQ(manager->m_PumpObjectList.size(), 4u);
}

TEST_F(AutoRunManagerTest, TheSearchMarksTheRouteOnTheSolversPieces)
{
    manager->FindView();
    // The source faces down the first column; the straight pieces lead to the sink in the corner.
    const SearchBoard board = Rillway::Test::BoardFromPicture(R"(
        Sv I0 I0
        I1 .  .
        L1 I0 E)");
    // The picture's cells go in as codes, with 1 added to the state because CheckPumpState takes
    // it off again. Empty cells are passed over.
    for (int row = 0; row < board.Rows(); ++row)
        for (int column = 0; column < board.Columns(); ++column)
            if (const std::optional<SearchCell> cell = board.At({row, column}))
                manager->CheckPumpState(std::to_string(static_cast<int>(cell->m_type)) + ",0," +
                                            std::to_string(cell->m_currRotateState + 1) + ",0",
                                        row, column);
    RLProxy* store = RLProxy::Instance();
    // The test names both ends of the route itself: the search starts from the piece it is given,
    // and the route is then asked for at the sink.
    manager->m_startPump = store->CheckIfAutoPumpDataExist(0, 0);
    manager->m_endPump = store->CheckIfAutoPumpDataExist(2, 2);
    manager->StartCheckWin(manager->m_startPump);
    const std::vector<Pump*> route = manager->GetEndPumpShortPath();
    ASSERT_EQ(route.size(), 5u);
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}};
    for (size_t i = 0; i < route.size(); ++i) {
        EXPECT_EQ(route[i]->row, cells[i].first);
        EXPECT_EQ(route[i]->column, cells[i].second);
        EXPECT_TRUE(route[i]->m_isChose);
    }
    // This straight lies next to the source but off the route, so the search must leave it
    // unmarked.
    EXPECT_FALSE(store->CheckIfAutoPumpDataExist(0, 1)->m_isChose);
    EXPECT_EQ(manager->m_WinPumpData, route);
    // Path 1 takes every first way here: the source is step 1, the sink step 5.
    EXPECT_EQ(manager->m_startCompareIndex, 1);
    EXPECT_EQ(manager->m_endCompareIndex, 5);
}

} // namespace
} // namespace Rillway
