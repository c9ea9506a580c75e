// The trending-courses section of the dashboard: the carousel-section frame over the holder's courses.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

CarouselSection {
    id: root
    objectName: "trendingCourses"

    required property HomeBloc bloc

    namePrefix: "trendingCourses"
    heading: "Trending Courses For You!"
    headingFont: Theme.titleMedium
    model: bloc.trendingCourses
    count: bloc.trendingCourses.count
    carouselHeight: 80 * SizeConfig.unit
    autoPlayInterval: 3000
    currentIndex: bloc.trendingSliderIndex
    onPageChanged: (index) => root.bloc.trendingSliderIndexChange(index)
    onSeeAll: Router.push("all-trending-courses", {}, root.bloc.trendingCourses.extra())
    onItemTapped: (index) => HomeCardRules.openCourse(root.bloc.trendingCourses.extra(), index)
    delegate: PopularCourseItem {}
}
