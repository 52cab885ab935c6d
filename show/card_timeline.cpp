#include "show/card_timeline.h"

#include "show/data/asset_tables.h"

#include <cmath>

namespace {

void addIfOpen(OpenCardWindows& open, int32_t k, float t)
{
    const CardWindow w = cardWindow(k);
    if (w.start < t && t < w.end) {
        if (open.count < 2)
            open.windows[open.count] = w;
        ++open.count;
    }
}

}  // namespace

CardWindow cardWindow(int32_t k)
{
    return {k % photoCardCount, static_cast<float>(cardWindowSpacing * k),
            static_cast<float>(cardWindowSpacing * k + cardWindowLength)};
}

OpenCardWindows openCardWindows(float t)
{
    OpenCardWindows open;
    constexpr float lastEnd = float(cardWindowSpacing * (cardWindowCount - 1) + cardWindowLength);
    if (!(t > 0.0f) || !(t < lastEnd))
        return open;
    // An open window satisfies t/3 - 2 < k < t/3; one window of margin on each side
    // absorbs the rounding of the division, and the exact test decides.
    const int32_t m = static_cast<int32_t>(std::floor(static_cast<double>(t) / cardWindowSpacing));
    for (int32_t k = m - 2; k <= m + 1; ++k)
        if (k >= 0 && k < cardWindowCount)
            addIfOpen(open, k, t);
    return open;
}

OpenCardWindows openCardWindowsByFullLoop(float t)
{
    OpenCardWindows open;
    for (int32_t k = 0; k < cardWindowCount; ++k)
        addIfOpen(open, k, t);
    return open;
}
