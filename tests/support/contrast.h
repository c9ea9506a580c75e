// The contrast of two colours as the web's accessibility guidelines measure it (relative luminance
// of the sRGB colours): 1 for equal colours, 21 for black on white. Text should reach 4.5.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

namespace zen::test {

inline double relativeLuminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace zen::test
