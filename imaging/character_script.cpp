#include "imaging/character_script.h"

#include <hb.h>

namespace {

// The blocks that hold the emoji pictographs: Unicode's Extended_Pictographic property,
// which HarfBuzz does not expose, lies almost wholly within them.
bool isEmoji(char32_t ch)
{
    return (ch >= 0x1F000 && ch <= 0x1FAFF) || (ch >= 0x2600 && ch <= 0x27BF) || ch == 0x2B50 || ch == 0x2B55 ||
           (ch >= 0x231A && ch <= 0x231B) || (ch >= 0x23E9 && ch <= 0x23FA);
}

}  // namespace

std::string scriptTagOf(char32_t ch)
{
    if (isEmoji(ch))
        return "Zsye";
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), hb_codepoint_t(ch));
    char tag[5] = {};
    hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
    return tag;
}
