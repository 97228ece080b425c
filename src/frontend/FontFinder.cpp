#include "frontend/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace Rillway {

namespace {
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ConfigFree {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
} // namespace

std::optional<std::string> FontFinder::Find(bool bold)
{
    // A configuration of our own, gone when the font is found: fontconfig's shared one
    // is never freed, and the fonts are looked up once, at start.
    std::unique_ptr<FcConfig, ConfigFree> config(FcInitLoadConfigAndFonts());
    if (!config)
        return std::nullopt;
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, PatternFree> match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match)
        return std::nullopt;
    // fontconfig answers some font for any request; only the family itself will do,
    // since the art and the text boxes are laid out for its widths.
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch ||
        std::string(reinterpret_cast<const char*>(family)) != kFamily ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(file));
}

} // namespace Rillway
