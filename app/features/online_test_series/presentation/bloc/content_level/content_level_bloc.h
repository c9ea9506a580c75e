#pragma once
// One level of a content tree (a series' groups, a group's units, a unit's topics, and the classroom's
// levels alike): the list its route asks for, shown as rows of a label and a count, each row opening
// the next level. Every level is the same holder, set by a descriptor; the levels differ only in what
// the descriptor says.
//
// A level's holder is two bases, like every holder: ContentLevelBloc (the QObject that QML sees, one
// type for every level, so one screen serves them all) first, then ContentLevel<Self, Descriptor>
// (the typed part). It declares its Kind with the names of its descriptor's four states:
//
//     class ContentTopicBloc : public zen::series::ContentLevelBloc,
//                              public zen::series::ContentLevel<ContentTopicBloc, content_topic::TopicLevel> {
//         Q_OBJECT
//         QML_ELEMENT
//         QML_UNCREATABLE("Provided by the route")
//     public:
//         enum class Kind { ContentTopicInitial, ContentTopicLoading, ContentTopicLoaded, ContentTopicError };
//         Q_ENUM(Kind)
//         explicit ContentTopicBloc(std::shared_ptr<ContentTopicContentData> useCase, QObject *parent = nullptr)
//             : ContentLevelBloc(parent), ContentLevel(std::move(useCase)) { }
//     };
//
// A descriptor is a struct (deriving from ContentLevelDefaults for the texts it keeps) with:
//   UseCase, Request, Response, Element     the use case (call(Request) -> Result<Response>) and records
//   Event     std::variant<Fetch>, Fetch with one member `request` (a Request)
//   State     std::variant<Initial, Loading, Loaded, Error>: Loaded has `list` (QList<Element>), Error
//             `message`; declare them with ZEN_CONTENT_LEVEL_STATES
//   static Request request(const QVariantMap &ids)          the request from the route's ids, keyed by
//                                                           their query keys ("seriesId", ...)
//   static std::optional<QList<Element>> list(const Response &)   the answer's list (absent: none)
//   static QString title(const Element &), value(const Element &) the row's title and count text
//   static constexpr const char *label, *nextRoute          the row's label, the route a tap opens
//   static QueryValues nextQuery(const Request &, const Element &)  that route's query, in order
// and may override from ContentLevelDefaults:
//   dividers (true), initialText(), errorText(message), failureText(failure);
// and may add
//   static QString escapedText(const EscapedError &)   the text of an error that escaped the
//                                                       repository (without it: the failureText of
//                                                       the failure the error stands for).
#include "core/bloc/bloc.h"
#include "core/navigation/router.h"
#include "core/usecases/result.h"

#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <variant>

namespace zen::series {

// The texts and rules a level keeps unless its descriptor says otherwise.
struct ContentLevelDefaults {
    // Lines between the rows.
    static constexpr bool dividers = true;
    // Shown centred before the first answer.
    static QString initialText() { return QStringLiteral("No Data Available"); }
    // Shown centred after a failure.
    static QString errorText(const QString &message) { return QStringLiteral("Error: ") + message; }
    // The failure's text, whatever its kind (an escaped error's: "No Internet Connection" for a lost
    // or timed-out connection, "Unexpected error" otherwise).
    static QString failureText(const Failure &failure) { return failure.message(); }
};

// Declares a level's four states: Initial, Loading, Loaded (its list) and Error (the message).
#define ZEN_CONTENT_LEVEL_STATES(Initial, Loading, Loaded, Error, Element)                                             \
    struct Initial {                                                                                                   \
        bool operator==(const Initial &) const = default;                                                              \
    };                                                                                                                 \
    struct Loading {                                                                                                   \
        bool operator==(const Loading &) const = default;                                                              \
    };                                                                                                                 \
    struct Loaded {                                                                                                    \
        QList<Element> list;                                                                                           \
        bool operator==(const Loaded &) const = default;                                                               \
    };                                                                                                                 \
    struct Error {                                                                                                     \
        QString message;                                                                                               \
        bool operator==(const Error &) const = default;                                                                \
    };                                                                                                                 \
    inline QVariantMap qmlFields(const Error &s)                                                                       \
    {                                                                                                                  \
        return {{QStringLiteral("message"), s.message}};                                                               \
    }

namespace detail {
// What ContentLevelBloc reads of the typed part of a level (reached by a cross-cast).
class ContentLevelView {
public:
    virtual int levelPhase() const = 0;
    virtual QVariantList levelRows() const = 0;
    virtual QString levelText() const = 0;
    virtual bool levelDividers() const = 0;
    virtual QString levelNextRoute() const = 0;
    virtual void levelFetch(const QVariantMap &ids) = 0;
    virtual QVariantList levelNextQuery(int row) const = 0;

protected:
    ~ContentLevelView() = default;
};
} // namespace detail

class ContentLevelBloc : public zen::BlocBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    // The state's place in every level's order: Initial, Loading, Loaded, Error.
    Q_PROPERTY(zen::series::ContentLevelBloc::Phase phase READ phase NOTIFY stateChanged)
    // The rows of the loaded list: "title", "label", "value" (texts); empty in the other states.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    // The text shown centred: the initial text, the error text, or "".
    Q_PROPERTY(QString text READ text NOTIFY stateChanged)
    Q_PROPERTY(bool dividers READ dividers CONSTANT)
    // The route a row opens.
    Q_PROPERTY(QString nextRoute READ nextRoute CONSTANT)

public:
    enum class Phase { Initial, Loading, Loaded, Error };
    Q_ENUM(Phase)

    Phase phase() const { return view() ? Phase(view()->levelPhase()) : Phase::Initial; }
    QVariantList rows() const { return view() ? view()->levelRows() : QVariantList(); }
    QString text() const { return view() ? view()->levelText() : QString(); }
    bool dividers() const { return view() && view()->levelDividers(); }
    QString nextRoute() const { return view() ? view()->levelNextRoute() : QString(); }

    // Sends the level's fetch event with the request its descriptor builds from the route's ids.
    Q_INVOKABLE void fetch(const QVariantMap &ids)
    {
        if (auto *v = view())
            v->levelFetch(ids);
    }
    // The query of the route the row opens, as [key, value] pairs in order; empty for no such row.
    Q_INVOKABLE QVariantList nextQuery(int row) const { return view() ? view()->levelNextQuery(row) : QVariantList(); }

protected:
    explicit ContentLevelBloc(QObject *parent = nullptr) : BlocBase(parent) { }

private:
    detail::ContentLevelView *view() { return dynamic_cast<detail::ContentLevelView *>(this); }
    const detail::ContentLevelView *view() const { return dynamic_cast<const detail::ContentLevelView *>(this); }
};

template <typename Self, typename Descriptor>
class ContentLevel : public zen::Bloc<Self, typename Descriptor::Event, typename Descriptor::State>,
                     public detail::ContentLevelView {
    using State = typename Descriptor::State;
    using Event = typename Descriptor::Event;
    using Base = zen::Bloc<Self, Event, State>;
    using Fetch = std::variant_alternative_t<0, Event>;
    using Initial = std::variant_alternative_t<0, State>;
    using Loading = std::variant_alternative_t<1, State>;
    using Loaded = std::variant_alternative_t<2, State>;
    using Error = std::variant_alternative_t<3, State>;
    using Response = typename Descriptor::Response;
    static_assert(std::variant_size_v<State> == 4, "a level has four states: Initial, Loading, Loaded, Error");
    static_assert(std::variant_size_v<Event> == 1, "a level has one event, its fetch");

public:
    using UseCase = typename Descriptor::UseCase;
    using Element = typename Descriptor::Element;

    // The latest request, the one whose answer is shown (none before the first fetch).
    const std::optional<typename Descriptor::Request> &request() const { return m_request; }

protected:
    explicit ContentLevel(std::shared_ptr<UseCase> useCase) : Base(Initial{}), m_useCase(std::move(useCase))
    {
        this->template on<Fetch>([this](const Fetch &e) { fetch(e); });
    }

private:
    void fetch(const Fetch &e)
    {
        this->emitState(Loading{});
        m_request = e.request;
        const quint64 request = ++m_latest;
        this->await(m_useCase->call(e.request), [this, request](const zen::Result<Response> &result) {
            if (request != m_latest)
                return; // a newer fetch replaced this one
            if (result.hasValue())
                this->emitState(Loaded{Descriptor::list(result.value()).value_or(QList<Element>())});
            else if (result.isFailure())
                this->emitState(Error{Descriptor::failureText(result.failure())});
            else
                this->emitState(Error{escapedText(result.escaped())});
        });
    }

    static QString escapedText(const EscapedError &error)
    {
        if constexpr (requires { Descriptor::escapedText(error); })
            return Descriptor::escapedText(error);
        else
            return Descriptor::failureText(error.toFailure());
    }

    const QList<Element> *loadedList() const
    {
        const auto *loaded = std::get_if<Loaded>(&this->state());
        return loaded ? &loaded->list : nullptr;
    }

    int levelPhase() const final { return int(this->state().index()); }

    QVariantList levelRows() const final
    {
        QVariantList rows;
        if (const QList<Element> *list = loadedList())
            for (const Element &e : *list)
                rows << QVariantMap{{QStringLiteral("title"), Descriptor::title(e)},
                                    {QStringLiteral("label"), QString::fromUtf8(Descriptor::label)},
                                    {QStringLiteral("value"), Descriptor::value(e)}};
        return rows;
    }

    QString levelText() const final
    {
        if (std::holds_alternative<Initial>(this->state()))
            return Descriptor::initialText();
        if (const auto *error = std::get_if<Error>(&this->state()))
            return Descriptor::errorText(error->message);
        return {};
    }

    bool levelDividers() const final { return Descriptor::dividers; }
    QString levelNextRoute() const final { return QString::fromUtf8(Descriptor::nextRoute); }

    void levelFetch(const QVariantMap &ids) final { this->add(Fetch{Descriptor::request(ids)}); }

    QVariantList levelNextQuery(int row) const final
    {
        const QList<Element> *list = loadedList();
        if (!list || !m_request || row < 0 || row >= list->size())
            return {};
        QVariantList pairs;
        for (const auto &[key, value] : Descriptor::nextQuery(*m_request, list->at(row)))
            pairs << QVariant(QVariantList{key, value});
        return pairs;
    }

    std::shared_ptr<UseCase> m_useCase;
    std::optional<typename Descriptor::Request> m_request;
    quint64 m_latest = 0;
};

} // namespace zen::series
