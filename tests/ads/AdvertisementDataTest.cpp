// The advert configuration: the shipped file, and every fault a file can have.
#include "ads/AdvertisementData.h"
#include "ads/ConfigReader.h"
#include "platform/HeadlessServices.h"
#include "platform/Resources.h"
#include "support/RunProgram.h"
#include "AdsFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Loads advert configurations from the shipped file, from JSON built in memory and from
// deliberately damaged files. Load and FromJson throw a ConfigError on a fault, while GetInstance
// swallows it, leaves the data empty and records the message in loadError and in the log. The
// tests therefore catch exceptions in the first two cases and inspect the result in the last.
TEST(AdvertisementDataTest, TheShippedFilePaysForAskedVideosAndInterruptsNobody)
{
    AdvertisementData data = AdvertisementData::Load(AdvertisementData::ShippedPath());
    ASSERT_NE(data.FindNetwork(AdsType::AdsAdmob), nullptr);
    ASSERT_NE(data.FindNetwork(AdsType::AdsUnity), nullptr);
    EXPECT_FALSE(data.FindNetwork(AdsType::AdsAdmob)->androidIntersID.empty());
    EXPECT_FALSE(data.FindNetwork(AdsType::AdsUnity)->androidRewardID.empty());
    for (int p = 1; p <= 7; ++p) {
        auto position = static_cast<AdsNameSpace>(p);
        const ShowAdvertisementDataInfo* rule = data.FindRule(position);
        ASSERT_NE(rule, nullptr) << EnumName(position);
        // Gift is the one placement expected to be active; the other six must have a rule that is
        // switched off.
        EXPECT_EQ(rule->isActive, position == AdsNameSpace::Gift) << EnumName(position);
    }
    EXPECT_GT(data.FindRule(AdsNameSpace::Gift)->reward, 0);
    ASSERT_TRUE(data.adPlugin);
    EXPECT_FALSE(data.adPlugin->isInterActive);
    EXPECT_EQ(data.probeUrl, "") << "the shipped game asks no outside address";
}

TEST(AdvertisementDataTest, NumbersAtTheEndsOfTheirRangesAreKept)
{
    // These values sit exactly on the accepted limits. As whole numbers below 2^24 they fit a
    // float without rounding, so the comparisons below can be exact.
    Json config = TestConfig({Rule("EndGame", "Count", 1'000'000, true, 10'000), Rule("HomeBack", "Time", -1'000'000),
                              Rule("Gift", "Count", 0, true, 0)});
    AdvertisementData data = AdvertisementData::FromJson(config, "ends.json");
    EXPECT_EQ(data.FindRule(AdsNameSpace::EndGame)->count, 1'000'000.f);
    EXPECT_EQ(data.FindRule(AdsNameSpace::EndGame)->reward, 10'000.f);
    EXPECT_EQ(data.FindRule(AdsNameSpace::HomeBack)->time, -1'000'000.f);
    EXPECT_EQ(data.FindRule(AdsNameSpace::Gift)->reward, 0.f);
    EXPECT_EQ(data.idDeviceTest, "TEST-DEVICE");
}

TEST(AdvertisementDataTest, EveryFaultIsOneLineNamingTheFileAndTheField)
{
    // One fault: the field the message must name, and the change that spoils an otherwise valid
    // configuration.
    struct Case {
        std::string field;
        std::function<void(Json&)> spoil;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The reference return type matters: without it the lambda would return a copy, and the faults
    // would never reach the configuration.
    auto rule = [](Json& c) -> Json& { return c["showAdsDataInfo"][0]; };
    // Numbers are tried one step past their limits, such as 1,000,001 for a count and 10,001 for a
    // reward. NaN needs a case of its own because it compares false with both limits. The rule
    // being spoilt is a count rule, yet its time is checked as well. A missing key and an unknown
    // key are each reported under their own name.
    const std::vector<Case> cases = {
        {"adsDataInfo[0].adsType", [](Json& c) { c["adsDataInfo"][0]["adsType"] = "AdsElsewhere"; }},
        {"adsDataInfo[1].adsType", [](Json& c) { c["adsDataInfo"][1]["adsType"] = 1; }},
        {"showAdsDataInfo[0].position", [&](Json& c) { rule(c)["position"] = "Somewhere"; }},
        {"showAdsDataInfo[0].type", [&](Json& c) { rule(c)["type"] = "Often"; }},
        {"showAdsDataInfo[0].count", [&](Json& c) { rule(c)["count"] = 1'000'001; }},
        {"showAdsDataInfo[0].count", [&](Json& c) { rule(c)["count"] = -1'000'001; }},
        {"showAdsDataInfo[0].count", [&](Json& c) { rule(c)["count"] = nan; }},
        {"showAdsDataInfo[0].time", [&](Json& c) { rule(c)["time"] = inf; }},
        {"showAdsDataInfo[0].time", [&](Json& c) { rule(c)["time"] = -inf; }},
        {"showAdsDataInfo[0].time", [&](Json& c) { rule(c)["time"] = "60"; }},
        {"showAdsDataInfo[0].reward", [&](Json& c) { rule(c)["reward"] = -1; }},
        {"showAdsDataInfo[0].reward", [&](Json& c) { rule(c)["reward"] = 10'001; }},
        {"showAdsDataInfo[0].isActive", [&](Json& c) { rule(c).erase("isActive"); }},
        {"showAdsDataInfo[0].often", [&](Json& c) { rule(c)["often"] = true; }},
        {"adsDataInfo[0].piority", [](Json& c) { c["adsDataInfo"][0]["piority"] = 1.5; }},
        {"showAdsDataInfo", [](Json& c) { c["showAdsDataInfo"] = Json::object(); }},
        {"adPlugin.isInterActive", [](Json& c) { c["adPlugin"]["isInterActive"] = "no"; }},
        {"probeUrl", [](Json& c) { c["probeUrl"] = "ftp://127.0.0.1/"; }},
        {"probeTimeoutSeconds", [](Json& c) { c["probeTimeoutSeconds"] = 0; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that a fault never meets the leftovers of the one before.
        Json config = TestConfig({Rule("EndGame", "Count", 2)});
        c.spoil(config);
        try {
            AdvertisementData::FromJson(config, "tests/AdsData.json");
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const ConfigError& e) {
            std::string message = e.what();
            // The colon after the field makes the match exact: a message about
            // showAdsDataInfo[0].count would not pass for the case that expects showAdsDataInfo.
            EXPECT_THAT(message, testing::StartsWith("tests/AdsData.json: " + c.field + ":")) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
}

TEST(AdvertisementDataTest, AFileThatCannotBeReadOrParsedIsNamed)
{
    std::string folder = MakeTempFolder();
    struct Case {
        std::string name, text, message;
    };
    // The last case is well-formed JSON syntax, but 1e400 is beyond the range of a double, so it
    // is reported as malformed too.
    for (const Case& c : {Case{"missing.json", "", "cannot be read"}, Case{"broken.json", "{\"adsDataInfo\": [", "malformed"},
                          Case{"huge.json", "{\"adsDataInfo\": [], \"showAdsDataInfo\": [], \"probeTimeoutSeconds\": 1e400}",
                               "malformed"}}) {
        std::string path = folder + "/" + c.name;
        // An empty text means that no file is written, which gives the missing-file case.
        if (!c.text.empty())
            std::ofstream(path) << c.text;
        try {
            AdvertisementData::Load(path);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ConfigError& e) {
            EXPECT_THAT(e.what(), HasSubstr(path));
            EXPECT_THAT(e.what(), HasSubstr(c.message));
        }
    }
    std::filesystem::remove_all(folder);
}

TEST(AdvertisementDataTest, AnUnusableFileLeavesNoNetworkAndNoRuleAndSaysSoInTheLog)
{
    // Has to exist before the configuration is read, since its log receives the error line.
    HeadlessServices services;
    // Puts the shipped configuration back in the destructor, so that it also happens when an
    // ASSERT leaves the test early.
    struct RestoreShipped {
        ~RestoreShipped() { AdvertisementData::UseFile(""); }
    } restore;
    std::string folder = MakeTempFolder();
    std::string path = folder + "/AdsData.json";
    Json config = TestConfig({Rule("EndGame", "Count", 2)});
    // Twice the highest accepted reward of 10,000. The rest of the file is valid, which shows that
    // one fault discards the whole configuration and not just its rule.
    config["showAdsDataInfo"][0]["reward"] = 20'000;
    std::ofstream(path) << config.dump();
    AdvertisementData::UseFile(path);
    // Reads the file within this call, so the folder can be removed straight afterwards.
    const AdvertisementData& data = AdvertisementData::GetInstance();
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(data.adsDataInfo.empty());
    EXPECT_TRUE(data.showAdsDataInfo.empty());
    EXPECT_FALSE(data.adPlugin);
    EXPECT_THAT(data.loadError, HasSubstr(path + ": showAdsDataInfo[0].reward:"));
    ASSERT_EQ(services.log.Lines().size(), 1u);
    EXPECT_THAT(services.log.Lines()[0], HasSubstr(data.loadError));
}

} // namespace
} // namespace Rillway::Testing
