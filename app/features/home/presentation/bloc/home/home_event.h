#pragma once
// The events of the root screen's holder: the page changes of the five dashboard carousels, the
// (re)load of the cached user and the dashboard, and the request for one kind of main categories.
#include <QString>
#include <variant>

namespace zen::home::homebloc {

struct UpperSliderIndexChange {
    int index = 0;
    bool operator==(const UpperSliderIndexChange &) const = default;
};
struct RankAchieverSliderIndexChange {
    int index = 0;
    bool operator==(const RankAchieverSliderIndexChange &) const = default;
};
struct TrendingSliderIndexChange {
    int index = 0;
    bool operator==(const TrendingSliderIndexChange &) const = default;
};
struct SuccessSliderIndexChange {
    int index = 0;
    bool operator==(const SuccessSliderIndexChange &) const = default;
};
struct HelpSliderIndexChange {
    int index = 0;
    bool operator==(const HelpSliderIndexChange &) const = default;
};
// Reads the cached user again, then loads the dashboard.
struct LoadUserData {
    bool operator==(const LoadUserData &) const = default;
};
// Sent only by the handler of LoadUserData.
struct LoadHomeData {
    bool operator==(const LoadHomeData &) const = default;
};
// "1" online test series, "2" classroom, "3" free downloads, "4" modules.
struct LoadMainCategories {
    QString type;
    bool operator==(const LoadMainCategories &) const = default;
};

using HomeEvent =
    std::variant<UpperSliderIndexChange, RankAchieverSliderIndexChange, TrendingSliderIndexChange,
                 SuccessSliderIndexChange, HelpSliderIndexChange, LoadUserData, LoadHomeData, LoadMainCategories>;

} // namespace zen::home::homebloc
