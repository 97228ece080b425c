/*
 * Reads the advert settings from a JSON file into one shared object. GetInstance loads it on first
 * use, from the file set by UseFile or else the shipped one, and keeps it until UseFile is called
 * again. FromJson checks the document and builds networks, rules and plugin through the Read
 * helpers, which report a bad field by its path. A file that fails with ConfigError leaves a
 * default object with loadError set.
 */
#include "ads/AdvertisementData.h"

#include "ads/ConfigReader.h"
#include "platform/Resources.h"
#include "platform/Services.h"

#include <memory>

namespace Rillway {

namespace {

struct Loaded {
    std::string path;
    std::unique_ptr<AdvertisementData> data;
};

Loaded& Current()
{
    // Built on the first call, so it is ready even if used during static initialisation.
    static Loaded loaded;
    return loaded;
}

// Bounds that keep every figure far from where a float or an int misbehaves.
constexpr double kRuleLimit = 1'000'000;
constexpr double kRewardLimit = 10'000;

AdvertisementDataInfo ReadNetwork(const ConfigReader& r, const Json& j, const std::string& field)
{
    r.RequireObject(j, field);
    r.RejectUnknown(j, field,
                    {"adsType", "piority", "androidBannerID", "androidIntersID", "androidRewardID", "iosBannerID",
                     "iosIntersID", "iosRewardID"});
    AdvertisementDataInfo info;
    info.adsType = r.Enum<AdsType>(j, field, "adsType");
    info.piority = r.Integer(j, field, "piority", -1'000'000, 1'000'000, 0);
    info.androidBannerID = r.Text(j, field, "androidBannerID");
    info.androidIntersID = r.Text(j, field, "androidIntersID");
    info.androidRewardID = r.Text(j, field, "androidRewardID");
    // The iOS identifiers fall back to empty text; the Android ones above have no fallback.
    info.iosBannerID = r.Text(j, field, "iosBannerID", "");
    info.iosIntersID = r.Text(j, field, "iosIntersID", "");
    info.iosRewardID = r.Text(j, field, "iosRewardID", "");
    return info;
}

ShowAdvertisementDataInfo ReadRule(const ConfigReader& r, const Json& j, const std::string& field)
{
    r.RequireObject(j, field);
    r.RejectUnknown(j, field, {"position", "isActive", "type", "time", "count", "reward"});
    ShowAdvertisementDataInfo rule;
    rule.position = r.Enum<AdsNameSpace>(j, field, "position");
    rule.isActive = r.Bool(j, field, "isActive");
    rule.type = r.Enum<ShowAdsType>(j, field, "type");
    // Whole numbers up to the limit fit a float exactly, since 1,000,000 is below 2 to the power
    // 24 (16,777,216).
    rule.time = static_cast<float>(r.Number(j, field, "time", -kRuleLimit, kRuleLimit));
    rule.count = static_cast<float>(r.Number(j, field, "count", -kRuleLimit, kRuleLimit));
    rule.reward = static_cast<float>(r.Number(j, field, "reward", 0, kRewardLimit));
    return rule;
}

AdPluginDataInfo ReadPlugin(const ConfigReader& r, const Json& j, const std::string& field)
{
    r.RequireObject(j, field);
    r.RejectUnknown(j, field, {"androidIntersID", "androidRewardID", "isInterActive"});
    AdPluginDataInfo plugin;
    plugin.androidIntersID = r.Text(j, field, "androidIntersID");
    plugin.androidRewardID = r.Text(j, field, "androidRewardID");
    plugin.isInterActive = r.Bool(j, field, "isInterActive");
    return plugin;
}

const Json& List(const ConfigReader& r, const Json& document, const std::string& key)
{
    auto it = document.find(key);
    // Fail must not return, or the code below would use the end iterator. The reference answered
    // points into the document, which has to outlive it.
    if (it == document.end())
        r.Fail(key, "is missing");
    if (!it->is_array())
        r.Fail(key, "expected a list, found " + it->dump());
    return *it;
}

} // namespace

AdvertisementData AdvertisementData::FromJson(const Json& document, const std::string& file)
{
    ConfigReader r(file);
    r.RequireObject(document, "");
    r.RejectUnknown(document, "",
                    {"idDeviceTest", "probeUrl", "probeTimeoutSeconds", "adsDataInfo", "showAdsDataInfo", "adPlugin"});
    AdvertisementData data;
    const Json& networks = List(r, document, "adsDataInfo");
    // The index goes into the field name, so an error in the second entry names adsDataInfo[1].
    for (std::size_t i = 0; i < networks.size(); ++i)
        data.adsDataInfo.push_back(ReadNetwork(r, networks[i], "adsDataInfo[" + std::to_string(i) + "]"));
    const Json& rules = List(r, document, "showAdsDataInfo");
    for (std::size_t i = 0; i < rules.size(); ++i)
        data.showAdsDataInfo.push_back(ReadRule(r, rules[i], "showAdsDataInfo[" + std::to_string(i) + "]"));
    if (document.contains("adPlugin"))
        data.adPlugin = ReadPlugin(r, document["adPlugin"], "adPlugin");
    data.idDeviceTest = r.Text(document, "", "idDeviceTest", "");
    data.probeUrl = r.Text(document, "", "probeUrl", "");
    // With position 0 rfind can match only at the start, so a scheme further inside the text does
    // not pass. An empty address skips the test.
    if (!data.probeUrl.empty() && data.probeUrl.rfind("http://", 0) != 0 && data.probeUrl.rfind("https://", 0) != 0)
        r.Fail("probeUrl", "\"" + data.probeUrl + "\" is not an http:// or https:// address");
    data.probeTimeoutSeconds = r.Number(document, "", "probeTimeoutSeconds", 0.001, 3600, 10.0);
    return data;
}

AdvertisementData AdvertisementData::Load(const std::string& path)
{
    return FromJson(ConfigReader::ReadFile(path), path);
}

std::string AdvertisementData::ShippedPath() { return Resources::PathOf("Data/AdsData"); }

void AdvertisementData::UseFile(const std::string& path)
{
    Current().path = path;
    // The next GetInstance reads the new file. References and pointers into the old data end here
    // and must not be used afterwards.
    Current().data.reset();
}

AdvertisementData& AdvertisementData::GetInstance()
{
    Loaded& current = Current();
    if (!current.data) {
        std::string path = current.path.empty() ? ShippedPath() : current.path;
        try {
            current.data = std::make_unique<AdvertisementData>(Load(path));
        } catch (const ConfigError& e) {
            // The default object is stored like loaded data, so later calls do not read the file
            // again until UseFile. Other exception types reach the caller.
            current.data = std::make_unique<AdvertisementData>();
            current.data->loadError = e.what();
            Log(std::string("Ads: ") + e.what() + "; the game runs with no adverts");
        }
    }
    return *current.data;
}

const ShowAdvertisementDataInfo* AdvertisementData::FindRule(AdsNameSpace position) const
{
    // With two rules for one position the first in the file wins. The pointer is into this
    // object's list and lasts no longer than it.
    for (const auto& rule : showAdsDataInfo)
        if (rule.position == position)
            return &rule;
    return nullptr;
}

const AdvertisementDataInfo* AdvertisementData::FindNetwork(AdsType type) const
{
    // Null when the network has no entry, which GenerateAdsID tests for.
    for (const auto& info : adsDataInfo)
        if (info.adsType == type)
            return &info;
    return nullptr;
}

} // namespace Rillway
