/*
 * Finds the font file for a family name through a fontconfig configuration built for each call,
 * optionally extended with the compiled-in alias rules. It returns an empty FontFile whenever any
 * step fails. pageFontFile resolves the pages' face once and then hands back the same object on
 * every call.
 */
#include "imaging/page_font.h"

#include <fontconfig/fontconfig.h>

namespace {

struct ConfigOwner {
    FcConfig* config;
    ~ConfigOwner()
    {
        if (config)
            FcConfigDestroy(config);
    }
};

struct PatternOwner {
    FcPattern* pattern;
    ~PatternOwner()
    {
        if (pattern)
            FcPatternDestroy(pattern);
    }
};

}  // namespace

FontFile matchFontFile(const char* family, bool withAlias)
{
    FontFile found;
    // A configuration of our own, so that the alias reaches no other user of fontconfig.
    ConfigOwner config{FcInitLoadConfigAndFonts()};
    if (!config.config)
        return found;
    if (withAlias)
        FcConfigParseAndLoadFromMemory(config.config, reinterpret_cast<const FcChar8*>(pageFontAliasXml), FcTrue);
    PatternOwner request{FcPatternCreate()};
    if (!request.pattern)
        return found;
    FcPatternAddString(request.pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Config substitution, then default substitution, must both run before FcFontMatch, or the
    // match ignores aliases and defaults.
    FcConfigSubstitute(config.config, request.pattern, FcMatchPattern);
    FcDefaultSubstitute(request.pattern);
    FcResult result = FcResultNoMatch;
    PatternOwner match{FcFontMatch(config.config, request.pattern, &result)};
    if (!match.pattern)
        return found;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0;
    // A match without a file path counts as no match. A missing face index falls back to 0, and a
    // missing family leaves the name empty.
    if (FcPatternGetString(match.pattern, FC_FILE, 0, &file) != FcResultMatch || !file)
        return found;
    if (FcPatternGetInteger(match.pattern, FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    if (FcPatternGetString(match.pattern, FC_FAMILY, 0, &name) == FcResultMatch && name)
        found.family = reinterpret_cast<const char*>(name);
    found.path = reinterpret_cast<const char*>(file);
    found.index = index;
    return found;
}

const FontFile& pageFontFile()
{
    // A function-local static gives one resolution per process, and initialising it is
    // thread-safe.
    static const FontFile resolved = matchFontFile(pageFontName, true);
    return resolved;
}
