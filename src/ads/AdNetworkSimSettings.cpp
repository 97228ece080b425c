/*
 * Turns the simulation file's JSON into settings for each network, checking names and ranges
 * through ConfigReader. Load reads the file and hands its path on, so that faults can name it.
 */
#include "ads/AdNetworkSimSettings.h"

#include "ads/ConfigReader.h"

namespace Rillway {

AdNetworkSimSettings AdNetworkSimSettings::FromJson(const Json& document, const std::string& file)
{
    ConfigReader r(file);
    r.RequireObject(document, "");
    r.RejectUnknown(document, "", {"AdsAdmob", "AdsUnity"});
    AdNetworkSimSettings settings;
    for (AdsType type : {AdsType::AdsAdmob, AdsType::AdsUnity}) {
        // The enum's name doubles as the JSON key, so it has to match the names accepted above.
        std::string field = EnumName(type);
        if (!document.contains(field))
            continue;
        const Json& j = document[field];
        r.RequireObject(j, field);
        r.RejectUnknown(j, field, {"fill", "loadSeconds", "adSeconds", "failMessage", "finish"});
        NetworkSimSettings& n = settings.For(type);
        // The current value is passed as the fallback: an entry with only a fill of 0.5 leaves
        // loadSeconds at 1.
        n.fill = r.Number(j, field, "fill", 0, 1, n.fill);
        n.loadSeconds = r.Number(j, field, "loadSeconds", 0, 3600, n.loadSeconds);
        n.adSeconds = r.Number(j, field, "adSeconds", 0, 3600, n.adSeconds);
        n.failMessage = r.Text(j, field, "failMessage", n.failMessage);
        n.finish = r.Bool(j, field, "finish", n.finish);
    }
    return settings;
}

AdNetworkSimSettings AdNetworkSimSettings::Load(const std::string& path)
{
    return FromJson(ConfigReader::ReadFile(path), path);
}

} // namespace Rillway
