/*
 * Describes each level by static members alone: how to build its request from the route's ids,
 * find the list in the reply, word a row and make the query for the next screen. The shared
 * ContentLevel template takes such a descriptor, and the three holders at the end only bind one to
 * its use case. Ids travel down by key: what nextQuery() of one level writes, request() of the
 * next reads, so a key renamed on one side must be renamed on the other.
 */
#pragma once
// The three levels of a class series' content tree and their holders: the series' groups
// ("free-course-content"), a group's units ("topics") and a unit's topics ("sub-topics"), each a
// descriptor of the one content level (content_level_bloc.h). A row's count reads as the service
// sent it (4 gives "4", 4.0 gives "4.0").
#include "features/classroom/domain/usecases/classroom_usecases.h"
#include "features/online_test_series/presentation/bloc/content_level/content_level_bloc.h"
#include "features/online_test_series/presentation/bloc/content_level/content_levels.h"

namespace zen::classroom {

namespace course_levels {
// The count as held, `absent` when there is none.
inline QString countText(const std::optional<JsonNumber> &count, const char *absent)
{
    // The test is for presence, not for the number: a held count of 0 shows its own text, and only
    // a missing one shows `absent`.
    return count ? count->text() : QString::fromLatin1(absent);
}

// The texts the classroom's levels share: "No data available" before the answer, the failure's text
// as it is, a server's message for a ServerFailure and "Unexpected error occurred" otherwise.
struct ClassroomLevelDefaults : series::ContentLevelDefaults {
    // These are static functions, not virtual ones: a level changes a text by declaring the same
    // name, which hides this one. Callers must therefore go through the level's type, as
    // TopicLevel's texts would be missed through this base.
    static QString initialText() { return QStringLiteral("No data available"); }
    static QString errorText(const QString &message) { return message; }
    static QString failureText(const Failure &failure)
    {
        // Only a server's message is passed on; the message of another kind of failure is
        // replaced.
        return failure.kind() == Failure::Kind::Server ? failure.message()
                                                       : QStringLiteral("Unexpected error occurred");
    }
    static QString escapedText(const EscapedError &) { return QStringLiteral("Unexpected error occurred"); }
};
} // namespace course_levels

namespace free_course {
// The event carries the complete request, so two events are equal exactly when they ask for the
// same thing.
struct LoadFreeCourseDetailsEvent {
    FreeCourceRequestModel request;
    bool operator==(const LoadFreeCourseDetailsEvent &) const = default;
};
using FreeCourseEvent = std::variant<LoadFreeCourseDetailsEvent>;
// The four state names recur as the variant's alternatives below and in FreeCourseBloc::Kind, in
// the same order; keep the three lists in step.
ZEN_CONTENT_LEVEL_STATES(FreeCourseInitial, FreeCourseLoading, FreeCourseLoaded, FreeCourseError, VideoGroups)
using FreeCourseState = std::variant<FreeCourseInitial, FreeCourseLoading, FreeCourseLoaded, FreeCourseError>;

// The groups of a series; a group opens its units.
struct GroupLevel : course_levels::ClassroomLevelDefaults {
    using UseCase = GetGroupList;
    using Request = FreeCourceRequestModel;
    using Response = FreeCourceResponseModel;
    using Element = VideoGroups;
    using Event = FreeCourseEvent;
    using State = FreeCourseState;
    // Set for the groups alone; units and topics keep the inherited value.
    static constexpr bool dividers = false;
    static constexpr const char *label = "Fields";
    // Leads to the units, so nextQuery() has to supply the "seriesId" and "groupId" that
    // UnitLevel::request() reads.
    static constexpr const char *nextRoute = "topics";

    static Request request(const QVariantMap &ids) { return {series::level_ids::of(ids, "seriesId")}; }
    // The optional is passed through as it is, which keeps a reply without a list distinct from
    // one with an empty list.
    static std::optional<QList<Element>> list(const Response &r) { return r.videoGroups; }
    static QString title(const Element &e) { return e.groupname.value_or(QString()); }
    // A group without a count shows "1", as a unit does; a topic shows "0".
    static QString value(const Element &e) { return course_levels::countText(e.count, "1"); }
    // The request isn't needed: the row has both its series' id and its own. A group with id "7"
    // in series "3" opens the units with seriesId "3" and groupId "7".
    static QueryValues nextQuery(const Request &, const Element &e)
    {
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), series::level_ids::orZero(e.seriesId)},
                {QStringLiteral("groupId"), series::level_ids::orZero(e.id)}};
    }
};
} // namespace free_course

namespace topics {
struct LoadTopicsEvent {
    TopicsRequestModel request;
    bool operator==(const LoadTopicsEvent &) const = default;
};
using TopicsEvent = std::variant<LoadTopicsEvent>;
ZEN_CONTENT_LEVEL_STATES(TopicsInitial, TopicsLoading, TopicsLoaded, TopicsError, VideoUnits)
using TopicsState = std::variant<TopicsInitial, TopicsLoading, TopicsLoaded, TopicsError>;

// The units of a group; a unit opens its topics. A unit without series_id hands on an empty one.
struct UnitLevel : course_levels::ClassroomLevelDefaults {
    using UseCase = GetUnitList;
    using Request = TopicsRequestModel;
    using Response = TopicsResponseModel;
    using Element = VideoUnits;
    using Event = TopicsEvent;
    using State = TopicsState;
    static constexpr const char *label = "Folder";
    static constexpr const char *nextRoute = "sub-topics";

    static Request request(const QVariantMap &ids)
    {
        // The values fill the request by position, series before group. Both are ids, so a swap
        // could compile unnoticed.
        return {series::level_ids::of(ids, "seriesId"), series::level_ids::of(ids, "groupId")};
    }
    static std::optional<QList<Element>> list(const Response &r) { return r.videoUnits; }
    static QString title(const Element &e) { return e.unitname.value_or(QString()); }
    static QString value(const Element &e) { return course_levels::countText(e.count, "1"); }
    // Mixes two sources: the row gives the title, the series and the unit, while the group is the
    // one this screen was loaded with.
    static QueryValues nextQuery(const Request &r, const Element &e)
    {
        // The series id skips orZero() here, unlike in the other two levels.
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), e.seriesId.value_or(QString())},
                {QStringLiteral("groupId"), r.groupid},
                {QStringLiteral("unitId"), series::level_ids::orZero(e.id)}};
    }
};
} // namespace topics

namespace topic_unit {
struct LoadTopicsByUnitEvent {
    TopicbyunitRequestModel request;
    bool operator==(const LoadTopicsByUnitEvent &) const = default;
};
using TopicUnitEvent = std::variant<LoadTopicsByUnitEvent>;
// As with the groups, these names must stay in step with the variant below and
// TopicUnitBloc::Kind.
ZEN_CONTENT_LEVEL_STATES(TopicUnitInitial, TopicUnitLoading, TopicUnitLoaded, TopicUnitError, VideoTopics)
using TopicUnitState = std::variant<TopicUnitInitial, TopicUnitLoading, TopicUnitLoaded, TopicUnitError>;

// The topics of a unit; a topic opens its videos. Every failure reads alike here.
struct TopicLevel : course_levels::ClassroomLevelDefaults {
    using UseCase = GetTopicList;
    using Request = TopicbyunitRequestModel;
    using Response = TopicbyUnitResponseModel;
    using Element = VideoTopics;
    using Event = TopicUnitEvent;
    using State = TopicUnitState;
    static constexpr const char *label = "Videos";
    static constexpr const char *nextRoute = "view-content";

    // This and the next two texts hide the shared ones; errorText() is still inherited. The
    // failure itself is ignored, so even a server's message doesn't reach the screen.
    static QString initialText() { return QStringLiteral("No topics available"); }
    static QString failureText(const Failure &) { return QStringLiteral("Error loading topics"); }
    static QString escapedText(const EscapedError &) { return QStringLiteral("Failed to load topics"); }

    static Request request(const QVariantMap &ids)
    {
        // Filled by position again: series, group, unit.
        return {series::level_ids::of(ids, "seriesId"), series::level_ids::of(ids, "groupId"),
                series::level_ids::of(ids, "unitId")};
    }
    static std::optional<QList<Element>> list(const Response &r) { return r.videoTopics; }
    static QString title(const Element &e) { return e.topicname.value_or(QString()); }
    // A topic without a count reads as having no videos, where the levels above would show "1".
    static QString value(const Element &e) { return course_levels::countText(e.count, "0"); }
    // The last step down carries the whole path: group and unit are repeated from this screen's
    // request, series and topic come from the row. With request group "7" and unit "12", a topic
    // with id "40" opens with groupId "7", unitId "12" and topicId "40".
    static QueryValues nextQuery(const Request &r, const Element &e)
    {
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), series::level_ids::orZero(e.seriesId)},
                {QStringLiteral("groupId"), r.groupid},
                {QStringLiteral("unitId"), r.unitid},
                {QStringLiteral("topicId"), series::level_ids::orZero(e.id)}};
    }
};
} // namespace topic_unit

// Two bases share the work because Qt's moc doesn't support Q_OBJECT in class templates:
// ContentLevelBloc is the plain QObject side and has to come first, ContentLevel the typed side.
class FreeCourseBloc : public series::ContentLevelBloc,
                       public series::ContentLevel<FreeCourseBloc, free_course::GroupLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    // Q_ENUM makes these names usable from QML; they repeat the state names of the level.
    enum class Kind { FreeCourseInitial, FreeCourseLoading, FreeCourseLoaded, FreeCourseError };
    Q_ENUM(Kind)
    explicit FreeCourseBloc(std::shared_ptr<GetGroupList> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

// Same build as FreeCourseBloc, bound to the units. The template is given the class itself as well
// as the level, so both arguments change together in a new holder.
class TopicsBloc : public series::ContentLevelBloc, public series::ContentLevel<TopicsBloc, topics::UnitLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    enum class Kind { TopicsInitial, TopicsLoading, TopicsLoaded, TopicsError };
    Q_ENUM(Kind)
    explicit TopicsBloc(std::shared_ptr<GetUnitList> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

// The last level with a holder here; its rows lead on to "view-content".
class TopicUnitBloc : public series::ContentLevelBloc,
                      public series::ContentLevel<TopicUnitBloc, topic_unit::TopicLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    // Listed in the order of TopicUnitState's alternatives.
    enum class Kind { TopicUnitInitial, TopicUnitLoading, TopicUnitLoaded, TopicUnitError };
    Q_ENUM(Kind)
    explicit TopicUnitBloc(std::shared_ptr<GetTopicList> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

} // namespace zen::classroom
