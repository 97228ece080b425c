// Data assets by name: where a name points, and errors that name the file.
#include "platform/Json.h"
#include "platform/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace Rillway::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// Points the data folder elsewhere for one test and puts the old setting back.
class DataDirOverride {
public:
    explicit DataDirOverride(const std::string& dir)
    {
        // Copied before setenv runs, because the pointer from getenv may no longer be valid once
        // the variable changes.
        if (const char* old = std::getenv("RILLWAY_DATA_DIR"))
            m_old = old;
        setenv("RILLWAY_DATA_DIR", dir.c_str(), 1);
    }
    // Runs even when a test leaves early or throws, so the setting cannot leak into the next test.
    ~DataDirOverride()
    {
        if (m_old)
            setenv("RILLWAY_DATA_DIR", m_old->c_str(), 1);
        else
            unsetenv("RILLWAY_DATA_DIR");
    }

private:
    // Empty when the variable was not set at all, which is different from being set to an empty
    // text and is restored by unsetting it.
    std::optional<std::string> m_old;
};

TEST(ResourcesTest, NamesMapToJsonFilesOfTheDataFolder)
{
    DataDirOverride data("/srv/rillway-data");
    // The leading "Data/" stands for the folder itself and is dropped, while other folders such as
    // "scene/" are kept. The ending is added only where the name lacks it.
    EXPECT_EQ(Resources::PathOf("Data/LevelData"), "/srv/rillway-data/LevelData.json");
    EXPECT_EQ(Resources::PathOf("animations"), "/srv/rillway-data/animations.json");
    EXPECT_EQ(Resources::PathOf("scene/Root.json"), "/srv/rillway-data/scene/Root.json");
}

TEST(ResourcesTest, LoadsByNameAndNamesTheFileOfAFault)
{
    // The process id keeps test runs going on at the same time out of each other's files.
    fs::path dir = fs::path(testing::TempDir()) / ("rillway-data-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before they are loaded.
    std::ofstream(dir / "Good.json") << R"({"coins": 3})";
    std::ofstream(dir / "Bad.json") << "{\n  \"coins\": 3,\n}";
    std::ofstream(dir / "Huge.json") << R"({"coins": 888e88888})";
    std::ofstream(dir / "Deep.json") << std::string(40, '[') + std::string(40, ']');
    DataDirOverride data(dir.string());

    EXPECT_EQ(Resources::LoadJson("Data/Good").at("coins"), 3);
    // Three different faults share one form of message: a trailing comma, a number too large for a
    // double, and 40 nested lists where 32 are allowed.
    for (const char* bad : {"Bad", "Huge", "Deep"}) {
        try {
            Resources::LoadJson(std::string("Data/") + bad);
            ADD_FAILURE() << bad << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr((dir / (std::string(bad) + ".json")).string() + ": malformed JSON: "));
        }
    }
    try {
        Resources::LoadJson("Data/Absent");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr((dir / "Absent.json").string() + ": cannot be read"));
    }
    fs::remove_all(dir);
}

} // namespace
} // namespace Rillway::Testing
