// Commands typed by a person: each runs as it arrives, and a bad one is refused while the game plays on.
#include "app/driver/DriverOptions.h"
#include "app/driver/HeadlessDriver.h"
#include "platform/HeadlessScreen.h"
#include "platform/Json.h"
#include "support/JsonLines.h"
#include "support/RunProgram.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>

namespace Rillway::Testing {
namespace {

TEST(LiveScriptTest, EachLineRunsAsItArrivesAndABadOneIsRefusedAlone)
{
    // The options are filled in directly and the driver runs inside the test process, so its
    // streams can be strings.
    DriverOptions options;
    options.headless = true;
    options.script = "-";
    options.profile = MakeTempFolder() + "/profile.db";
    options.date = LocalDate{2026, 12, 23};
    std::istringstream typed("dump\njump 3\n\nlevel 1\nwait 1.1\ndump\n");
    std::ostringstream out, err;
    HeadlessDriver driver(options, out, err);
    // Makes a screen without a window and ignores the map it is given.
    const auto headless = [](const std::map<std::string, float>&) { return std::make_unique<HeadlessScreen>(); };
    // Run returns 0 although a line was refused, whereas a script checked beforehand ends with
    // status 2.
    EXPECT_EQ(driver.Run(headless, typed, true), 0);

    EXPECT_THAT(err.str(), testing::HasSubstr("(standard input):2: unknown command \"jump\"; the commands are"));
    const std::vector<Json> dumps = JsonLines(out.str());
    ASSERT_EQ(dumps.size(), 2u) << out.str();
    // The first dump ran before any wait, so no game time had passed.
    EXPECT_EQ(dumps[0]["time"], 0);
    EXPECT_EQ(dumps[1]["level"], 1) << "the lines after the bad one ran";
}

} // namespace
} // namespace Rillway::Testing
