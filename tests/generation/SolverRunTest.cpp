// The loop that run drives: the same levels as the panel's board of pieces, byte for byte, written a batch at a time.
#include "generation/SolverRun.h"

#include "board/Pump.h"
#include "generation/AutoRunManager.h"
#include "generation/DailyExportFile.h"
#include "generation/DataSelfGenerate.h"
#include "generation/SolverCellCode.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

namespace Rillway {
namespace {

// Holds the in-memory services that both ways of making levels share, so their files can be
// compared as strings. The scene and the frame loop serve the panel; SolverRun is given only the
// files and a folder. The loop is built from the scene, so the scene has to be declared before it.
class SolverRunTest : public ::testing::Test {
protected:
    // Each class's file in pFolder as a fresh run finds it.
    void MakeFiles(const std::string& pFolder)
    {
        // The texts go straight into the file map and not through a write, so
        // services.files.writes stays empty until a run writes something itself.
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            services.files.files[DailyExportFile::PathOf(pFolder, levelClass)] =
                DailyExportFile::WrittenText(DailyExportFile::InitialContent(levelClass));
    }

    std::string Files(const std::string& pFolder)
    {
        // The separator keeps the classes apart: text moved from the end of one file to the start
        // of the next would still change the result.
        std::string all;
        for (int levelClass = 1; levelClass <= 5; ++levelClass)
            all += services.files.files[DailyExportFile::PathOf(pFolder, levelClass)] + "|";
        return all;
    }

    // The panel with its pieces, one candidate a simulated second.
    std::string PanelRun(uint64_t pSeed, int64_t pCandidates)
    {
        // A folder for each seed, so one run never appends to the files of another.
        const std::string folder = "panel" + std::to_string(pSeed);
        MakeFiles(folder);
        // The random source belongs to the whole fixture and carries on from the last run, so it
        // is seeded again before each one. Both ways must start from the same seed to draw the
        // same candidates.
        services.random.Seed(pSeed);
        AutoRunManager* panel = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
        panel->m_exportFolder = folder;
        panel->m_candidateLimit = pCandidates;
        panel->Init();
        // The panel stops by itself at m_candidateLimit, which is why the limit is set before
        // Init.
        while (!panel->IsStopped())
            loop.Step(1.0f);
        // Takes this panel out of the scene, so it is not stepped along with the next seed's
        // panel.
        scene.Destroy(panel->gameObject());
        return Files(folder);
    }

    HeadlessServices services;
    GameContext game;
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(SolverRunTest, ExportsWhatThePanelsPiecesExportByteForByte)
{
    // Long enough for the first classes to fill up and turn levels away.
    for (const uint64_t seed : {21u, 4242u}) {
        SCOPED_TRACE(seed);
        const std::string panel = PanelRun(seed, 2500);
        const std::string folder = "plain" + std::to_string(seed);
        MakeFiles(folder);
        services.random.Seed(seed);
        SolverRun run(services.files, folder);
        // Written now and then along the way, as run does.
        while (run.CandidateCount() < 2500) {
            ASSERT_TRUE(run.CheckNextCandidate());
            // With 2500 candidates this writes at 700, 1400 and 2100, and the call after the loop
            // writes the levels of the last 400. Where the batches fall must not change a byte of
            // the files.
            if (run.CandidateCount() % 700 == 0) {
                ASSERT_TRUE(run.WriteExports());
            }
        }
        ASSERT_TRUE(run.WriteExports());
        EXPECT_EQ(Files(folder), panel);
        // Class 1 has reached its 100 levels while class 5 still has room, so the comparison
        // covers full classes as well as open ones.
        EXPECT_EQ(run.Exports().Written(1), 100);
        EXPECT_LT(run.Exports().Written(5), 100);
        EXPECT_FALSE(run.AllClassesFull());
    }
}

TEST_F(SolverRunTest, ThePlainBoardIsTheBoardThePiecesGive)
{
    // FindView is called but not Init: the panel is wanted only to turn codes into pieces, not to
    // run candidates.
    AutoRunManager* panel = AutoRunManager::CreatePanel(scene)->GetComponent<AutoRunManager>();
    panel->FindView();
    DataSelfGenerate::Table table;
    // Besides well-formed codes the list has unknown kinds, codes with too few fields, fields that
    // are not numbers and an empty string. Both readers have to treat these alike too.
    const std::vector<std::string> codes = {
        "1,0,1,0", "1,0,2,0", "2,0,1,0", "2,0,2,0", "3,0,1,0", "3,0,2,0", "3,0,3,0", "3,0,4,0", "4,0,1,0", "4,0,2,0",
        "5,0,1,0", "5,0,2,0", "5,0,3,0", "5,0,4,0", "6,1,0,0", "-1,0,0,0", "x,0,1,0", "7,0,1,0", "0,0,1,0", "2",
        "4,0", "3,0,y,0", "2,0,,0", ""};
    // The 24 codes fill the 48 cells twice, rows 0 to 3 and again rows 4 to 7. Cell 30, at row 5
    // and column 0, gets code 30 % 24 = 6, "3,0,3,0".
    for (size_t i = 0; i < 48; ++i)
        table[i / 6][i % 6] = codes[i % codes.size()];
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 6; ++column)
            panel->CheckPumpState(table[static_cast<size_t>(row)][static_cast<size_t>(column)], row, column);
    const SearchBoard board = SolverCellCode::BoardOf(table);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 6; ++column) {
            const std::string& code = table[static_cast<size_t>(row)][static_cast<size_t>(column)];
            const Pump* pump = RLProxy::Instance()->CheckIfAutoPumpDataExist(row, column);
            const std::optional<SearchCell> cell = board.At({row, column});
            // A code that gives no piece must give no cell either. The ASSERT also guards the
            // lines below, which read through cell whenever there is a pump.
            ASSERT_EQ(cell.has_value(), pump != nullptr) << code;
            if (pump) {
                EXPECT_EQ(cell->m_type, pump->m_type) << code;
                EXPECT_EQ(cell->m_currRotateState, pump->m_currRotateState) << code;
            }
        }
    }
}

TEST_F(SolverRunTest, LevelsWaitForTheWriteAndAFileThatCannotTakeThemStopsTheRun)
{
    MakeFiles("batch");
    services.random.Seed(8);
    SolverRun run(services.files, "batch");
    const std::string before = Files("batch");
    // Runs until both classes have levels waiting, so the write below has something to do for the
    // file that works and for the one that does not.
    while (run.Exports().Pending(1) < 3 || run.Exports().Pending(2) < 1)
        ASSERT_TRUE(run.CheckNextCandidate());
    EXPECT_EQ(Files("batch"), before);
    EXPECT_TRUE(services.files.writes.empty());

    // Class 2's file cannot be written: it keeps its old text, class 1 takes its levels.
    const std::string class2 = DailyExportFile::PathOf("batch", 2);
    services.files.unwritable.push_back(class2);
    // Read before the write, which moves these levels from pending to written.
    const int pending1 = run.Exports().Pending(1);
    EXPECT_FALSE(run.WriteExports());
    EXPECT_EQ(run.StopError(), class2 + ": the export file cannot be written");
    EXPECT_EQ(services.files.files[class2], DailyExportFile::WrittenText(DailyExportFile::InitialContent(2)));
    EXPECT_EQ(run.Exports().Written(1), pending1);
    EXPECT_EQ(run.Exports().Written(2), 0);
    EXPECT_EQ(DailyExportFile::ReadBlocks(services.files.files[DailyExportFile::PathOf("batch", 1)], "1").size(),
              static_cast<size_t>(pending1));
    // A failed write ends the run for good: no further candidate is taken.
    EXPECT_FALSE(run.CheckNextCandidate());

    // A file without its marker stops the run at the first level of its class; it is not counted.
    services.files.files.clear();
    MakeFiles("nomark");
    services.files.files[DailyExportFile::PathOf("nomark", 3)] = "// lost\n";
    services.random.Seed(8);
    SolverRun stopped(services.files, "nomark");
    // No candidate limit is needed, since the first class 3 level meets the file without a marker
    // and ends the loop.
    while (stopped.CheckNextCandidate()) {
    }
    EXPECT_EQ(stopped.StopError(), DailyExportFile::PathOf("nomark", 3) + ": the export file holds no marker " +
                                       std::string(DailyExportFile::kMarker));
    EXPECT_EQ(stopped.CountedLevels(3), 0);
    // The stop does not throw away the class 1 levels found before it; they still wait for a
    // write.
    EXPECT_GT(stopped.Exports().Pending(1), 0);
}

} // namespace
} // namespace Rillway
