// The dashboard's sections under the top carousel, in order, each followed by a gap of 1 unit: [rank
// achievers], the heading, the course-kind tiles, [trending courses], [success mantra], [help
// topics], the footer (see HomeDashboardPage for which of them show).
import QtQuick
import Zenvaro.Shared
import Zenvaro.Home

Column {
    id: sections
    objectName: "dashboardLowerSections"

    required property HomeBloc bloc
    // False while the root page is covered: the carousels stand still.
    property bool pageIsCurrent: true

    RankAchieverWidget {
        width: sections.width
        bloc: sections.bloc
        active: sections.pageIsCurrent
    }
    Gap {}
    FilterCoursesTextWidget {
        width: sections.width
    }
    Gap {}
    FilterCoursesWidget {
        width: sections.width
        bloc: sections.bloc
    }
    Gap {}
    TrendingCoursesWidget {
        width: sections.width
        bloc: sections.bloc
        active: sections.pageIsCurrent && visible
        visible: sections.bloc.trendingCourses.count > 0
    }
    Gap {}
    SuccessMantraWidget {
        width: sections.width
        bloc: sections.bloc
        active: sections.pageIsCurrent && visible
        visible: sections.bloc.successMantra.count > 0
    }
    Gap {}
    FAQWidget {
        width: sections.width
        bloc: sections.bloc
        active: sections.pageIsCurrent && visible
        visible: sections.bloc.helpSection.count > 0
    }
    Gap {}
    FooterWidget {
        width: sections.width
    }
    Gap {}

    component Gap: Item {
        width: 1
        height: SizeConfig.unit
    }
}
