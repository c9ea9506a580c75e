/*
 * Describes how each level turns route ids into a request, an answer into rows, and a tapped row
 * into the next route's query. The levels are chained by those queries: the keys one level writes
 * in nextQuery are the keys the next one reads in request, so a key must be renamed on both sides.
 * Each step passes on the ids it was given and adds the tapped row's own, growing from seriesId to
 * groupId, unitId and topicId. The shared ContentLevel does the fetching and keeps the state; the
 * descriptors here hold none.
 */
#pragma once
// The three levels of a test series' content tree and their holders: the series' groups
// ("content-topic"), a group's units ("content-sub-topic") and a unit's topics ("content-test"), each
// a descriptor of the one content level (content_level_bloc.h).
#include "features/online_test_series/domain/usecases/series_usecases.h"
#include "features/online_test_series/presentation/bloc/content_level/content_level_bloc.h"

namespace zen::series {

namespace level_ids {
// The route's id under `key`, "0" when it is not there.
inline QString of(const QVariantMap &ids, const char *key)
{
    // A missing key gives an invalid QVariant, which the next line tells apart from a present
    // value.
    const QVariant v = ids.value(QString::fromLatin1(key));
    // Only a missing or null value becomes "0"; a present but empty text is kept as it is. A
    // number is turned into text, so 7 gives "7".
    return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("0");
}
// The same fallback for a record's id, so a row without one opens its route with "0", just as a
// missing route id is read.
inline QString orZero(const std::optional<QString> &id)
{
    return id.value_or(QStringLiteral("0"));
}
} // namespace level_ids

namespace content_topic {
// ContentLevel builds this event from the request alone and reads it back as e.request, so the
// member's name and its place as the only field matter.
struct FetchContentTopicEvent {
    ContentTopicRequestModel request;
    bool operator==(const FetchContentTopicEvent &) const = default;
};
using ContentTopicEvent = std::variant<FetchContentTopicEvent>;
// The order of the names gives each state its role, and the variant below must repeat it, because
// ContentLevel picks the states by index: 0 initial, 1 loading, 2 loaded, 3 error.
ZEN_CONTENT_LEVEL_STATES(ContentTopicInitial, ContentTopicLoading, ContentTopicLoaded, ContentTopicError, ExamGroups)
using ContentTopicState = std::variant<ContentTopicInitial, ContentTopicLoading, ContentTopicLoaded, ContentTopicError>;

// The groups of a series; a group opens its units.
struct TopicLevel : ContentLevelDefaults {
    using UseCase = ContentTopicContentData;
    using Request = ContentTopicRequestModel;
    using Response = ContentTopicResponseModel;
    using Element = ExamGroups;
    using Event = ContentTopicEvent;
    using State = ContentTopicState;
    // The same text for every row; only the title and the count differ between rows.
    static constexpr const char *label = "Subjects";
    static constexpr const char *nextRoute = "content-sub-topic";

    // Other ids in the map are ignored. {"seriesId": "12"} asks for series "12", and an empty map
    // asks for "0".
    static Request request(const QVariantMap &ids) { return {level_ids::of(ids, "seriesId")}; }
    // An absent list is not a failure: ContentLevel shows it as Loaded with no rows.
    static std::optional<QList<Element>> list(const Response &r) { return r.examGroups; }
    static QString title(const Element &e) { return e.groupname.value_or(QString()); }
    static QString value(const Element &e) { return countText(e.count); }
    // The series id comes from the request that loaded the list, as the row does not supply it.
    // For series "12" and a row with id "3" named "Maths", the pairs are title Maths, seriesId 12,
    // groupId 3.
    static QueryValues nextQuery(const Request &r, const Element &e)
    {
        // The title is the tapped row's, and the next level's request does not read it; only the
        // ids shape that request.
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), r.seriesId},
                {QStringLiteral("groupId"), level_ids::orZero(e.id)}};
    }
};
} // namespace content_topic

namespace content_sub_topic {
struct FetchContentSubTopicEvent {
    ContentSubTopicRequestModel request;
    bool operator==(const FetchContentSubTopicEvent &) const = default;
};
using ContentSubTopicEvent = std::variant<FetchContentSubTopicEvent>;
// The elements are the same ExamGroups records as one level up, but the states are types of their
// own, so the two levels' variants stay distinct.
ZEN_CONTENT_LEVEL_STATES(ContentSubTopicInitial, ContentSubTopicLoading, ContentSubTopicLoaded, ContentSubTopicError,
                         ExamGroups)
using ContentSubTopicState =
    std::variant<ContentSubTopicInitial, ContentSubTopicLoading, ContentSubTopicLoaded, ContentSubTopicError>;

// The units of a group; a unit opens its topics.
struct SubTopicLevel : ContentLevelDefaults {
    using UseCase = ContentSubTopicContentData;
    using Request = ContentSubTopicRequestModel;
    using Response = ContentSubTopicResponseModel;
    using Element = ExamGroups;
    using Event = ContentSubTopicEvent;
    using State = ContentSubTopicState;
    static constexpr const char *label = "Tests";
    static constexpr const char *nextRoute = "content-test";

    static Request request(const QVariantMap &ids)
    {
        // Filled by position, series before group. Both are texts, so a swap would compile and ask
        // for the wrong units.
        return {level_ids::of(ids, "seriesId"), level_ids::of(ids, "groupId")};
    }
    static std::optional<QList<Element>> list(const Response &r) { return r.examGroups; }
    // Reads unitname where the level above reads groupname from the same record type, so a record
    // holding only a groupname gives an empty title here.
    static QString title(const Element &e) { return e.unitname.value_or(QString()); }
    static QString value(const Element &e) { return countText(e.count); }
    static QueryValues nextQuery(const Request &r, const Element &e)
    {
        // The row's own id is now the unit's, while the group's comes from the request. Series
        // "12", group "3" and a row with id "8" give seriesId 12, groupId 3, unitId 8.
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), r.seriesId},
                {QStringLiteral("groupId"), r.groupId},
                {QStringLiteral("unitId"), level_ids::orZero(e.id)}};
    }
};
} // namespace content_sub_topic

namespace content_test {
struct FetchContentTestEvent {
    ContentTestRequestModel request;
    bool operator==(const FetchContentTestEvent &) const = default;
};
using ContentTestEvent = std::variant<FetchContentTestEvent>;
// The loading state of this level bears the name of the unit level's, in a family of its own.
ZEN_CONTENT_LEVEL_STATES(ContentTestInitial, ContentSubTopicLoading, ContentTestLoaded, ContentTestError, ExamTopics)
using ContentTestState = std::variant<ContentTestInitial, ContentSubTopicLoading, ContentTestLoaded, ContentTestError>;

// The topics of a unit; a topic opens its tests.
struct TestLevel : ContentLevelDefaults {
    using UseCase = ContentTestContentData;
    using Request = ContentTestRequestModel;
    using Response = ContentTestResponseModel;
    using Element = ExamTopics;
    using Event = ContentTestEvent;
    using State = ContentTestState;
    static constexpr const char *label = "Tests";
    // Leads out of this tree: no descriptor here reads the query built for it.
    static constexpr const char *nextRoute = "start-test";

    static Request request(const QVariantMap &ids)
    {
        // All three ids are needed in this order, and each falls back to "0" on its own, so a
        // route lacking only unitId still sends its series and group.
        return {level_ids::of(ids, "seriesId"), level_ids::of(ids, "groupId"), level_ids::of(ids, "unitId")};
    }
    static std::optional<QList<Element>> list(const Response &r) { return r.examTopics; }
    static QString title(const Element &e) { return e.topicname.value_or(QString()); }
    static QString value(const Element &e) { return countText(e.count); }
    static QueryValues nextQuery(const Request &r, const Element &e)
    {
        // The last and longest query. Series "12", group "3", unit "8" and a row with id "5" give
        // those three ids unchanged, then topicId 5.
        return {{QStringLiteral("title"), title(e)},
                {QStringLiteral("seriesId"), r.seriesId},
                {QStringLiteral("groupId"), r.groupId},
                {QStringLiteral("unitId"), r.unitId},
                {QStringLiteral("topicId"), level_ids::orZero(e.id)}};
    }
};
} // namespace content_test

// ContentLevelBloc has to stay the first base, since moc expects the QObject side there. Its
// accessors reach the second base by a dynamic_cast, which finds nothing until that base is being
// constructed.
class ContentTopicBloc : public zen::series::ContentLevelBloc,
                         public zen::series::ContentLevel<ContentTopicBloc, content_topic::TopicLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    // Lists the names in the order of the state variant, so both must be changed together.
    enum class Kind { ContentTopicInitial, ContentTopicLoading, ContentTopicLoaded, ContentTopicError };
    Q_ENUM(Kind)
    explicit ContentTopicBloc(std::shared_ptr<ContentTopicContentData> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

// Passes itself as Self, which gives it a Bloc base of its own, apart from the other levels'.
class ContentSubtopicBloc : public zen::series::ContentLevelBloc,
                            public zen::series::ContentLevel<ContentSubtopicBloc, content_sub_topic::SubTopicLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    enum class Kind { ContentSubTopicInitial, ContentSubTopicLoading, ContentSubTopicLoaded, ContentSubTopicError };
    Q_ENUM(Kind)
    explicit ContentSubtopicBloc(std::shared_ptr<ContentSubTopicContentData> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

class ContentTestBloc : public zen::series::ContentLevelBloc,
                        public zen::series::ContentLevel<ContentTestBloc, content_test::TestLevel> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
public:
    // The second name is ContentSubTopicLoading because that is what this level's loading struct
    // is called; renaming one calls for renaming the other.
    enum class Kind { ContentTestInitial, ContentSubTopicLoading, ContentTestLoaded, ContentTestError };
    Q_ENUM(Kind)
    explicit ContentTestBloc(std::shared_ptr<ContentTestContentData> useCase, QObject *parent = nullptr)
        : ContentLevelBloc(parent), ContentLevel(std::move(useCase))
    {
    }
};

} // namespace zen::series
