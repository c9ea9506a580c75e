#include "start_test_bloc.h"

namespace zen::series {

StartTestBloc::StartTestBloc(std::shared_ptr<TestsCall> startTestData, std::shared_ptr<TestAttempts> attempts,
                             QObject *parent)
    : BlocBase(parent),
      Bloc(start_test::StartTestInitial{}),
      m_startTestData(std::move(startTestData)),
      m_attempts(std::move(attempts))
{
    connect(&examType, &SubjectSignals::changed, this, &StartTestBloc::examTypeChanged);
    examType.add(QStringLiteral("regular"));

    on<start_test::FetchContentTopicEvent>([this](const start_test::FetchContentTopicEvent &e) { fetch(e.request); });
    on<start_test::ChangeType>([this](const start_test::ChangeType &e) {
        examType.add(e.type);
        add(start_test::FetchContentTopicEvent{e.request});
    });
}

void StartTestBloc::fetch(const StartTestRequestModel &request)
{
    // A list on screen (even an empty one) refreshes without the loading layer.
    if (!tests.hasValue() || !*tests.value())
        emitState(start_test::StartTestLoading{});
    const quint64 id = ++m_lastRequest;
    setPending(id);
    await(m_startTestData->call(request), [this, id, request](const zen::Result<StartTestResponseModel> &result) {
        if (result.hasValue() && m_attempts)
            m_attempts->listed(request, result.value());
        if (id != m_lastRequest)
            return; // a newer request replaced this one
        setPending(0);
        if (result.isEscaped() && tests.hasValue() && *tests.value()) {
            // No answer to show: the list stays as it is, and so does the state.
            setRefreshFault(result.failureOrEscaped().message());
            return;
        }
        setRefreshFault({});
        if (result.hasValue()) {
            tests.add(result.value());
            emitState(start_test::StartTestLoaded{});
            return;
        }
        // A failure empties the list; so does an escaped error with no list shown, so that the
        // student is told. The next request shows the loading layer again.
        tests.add(std::nullopt);
        emitState(start_test::StartTestError{result.failureOrEscaped().message()});
    });
}

void StartTestBloc::setRefreshFault(const QString &message)
{
    if (m_refreshFault == message)
        return;
    m_refreshFault = message;
    Q_EMIT refreshFaultChanged();
}

void StartTestBloc::setPending(quint64 request)
{
    const bool was = isFetching();
    m_pending = request;
    if (was != isFetching())
        Q_EMIT fetchingChanged();
}

void StartTestBloc::onClose()
{
    examType.close();
    tests.close();
}

} // namespace zen::series
