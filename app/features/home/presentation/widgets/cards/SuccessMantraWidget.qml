// The success-mantra section of the dashboard: the carousel-section frame over the holder's stories.
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

CarouselSection {
    id: root
    objectName: "successMantra"

    required property HomeBloc bloc

    namePrefix: "successMantra"
    heading: "Success Mantra"
    headingFont: Theme.titleMedium
    model: bloc.successMantra
    count: bloc.successMantra.count
    carouselHeight: 60 * SizeConfig.unit
    autoPlayInterval: 10000
    currentIndex: bloc.successSliderIndex
    onPageChanged: (index) => root.bloc.successSliderIndexChange(index)
    onSeeAll: HomeCardRules.openSlides("all-mantra", root.bloc.successMantra.extra())
    onItemTapped: (index) => HomeCardRules.openSlide("mantra-detail", root.bloc.successMantra.extra(), index)
    delegate: RecentlyAddedItem {}
}
