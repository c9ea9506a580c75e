// The rank-achievers section of the dashboard: the carousel-section frame over the holder's courses.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

CarouselSection {
    id: root
    objectName: "rankAchievers"

    required property HomeBloc bloc

    namePrefix: "rankAchievers"
    heading: "Rank Achievers Section"
    headingFont: Theme.bodyLarge
    model: bloc.rankAchievers
    count: bloc.rankAchievers.count
    carouselHeight: 80 * SizeConfig.unit
    autoPlayInterval: 3000
    currentIndex: bloc.rankAchieverSliderIndex
    onPageChanged: (index) => root.bloc.rankAchieverSliderIndexChange(index)
    onSeeAll: Router.push("all-trending-courses", {}, root.bloc.rankAchievers.extra())
    onItemTapped: (index) => HomeCardRules.openCourse(root.bloc.rankAchievers.extra(), index)
    delegate: PopularCourseItem {}
}
