// The help-topics section of the dashboard: the carousel-section frame over the holder's topics.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

CarouselSection {
    id: root
    objectName: "helpTopics"

    required property HomeBloc bloc

    namePrefix: "helpTopics"
    heading: "How can I help you?"
    headingFont: Theme.titleMedium
    model: bloc.helpSection
    count: bloc.helpSection.count
    carouselHeight: 60 * SizeConfig.unit
    autoPlayInterval: 10000
    currentIndex: bloc.helpSliderIndex
    onPageChanged: (index) => root.bloc.helpSliderIndexChange(index)
    onSeeAll: HomeCardRules.openSlides("all-help", root.bloc.helpSection.extra())
    onItemTapped: (index) => HomeCardRules.openSlide("help-detail", root.bloc.helpSection.extra(), index)
    delegate: RecentlyAddedItem {}
}
