/*
 * Keeps the start-test list filled from its bloc. Once QML has set the properties, it reads the
 * cached user, listens to the bloc's answers, asks for the first list and starts a repeating timer
 * that asks again. Answers go into the list model that QML reads through `tests`. A request takes
 * the ids held at that moment, but the user read at completion.
 */
#include "start_test_body_controller.h"

#include "core/clock/clock.h"
#include "core/log/log.h"
#include "features/auth/data/datasources/user_local_datasource.h"

namespace zen::series {

using namespace start_test;

StartTestBodyController::StartTestBodyController(QObject *parent)
    : QObject(parent), m_tests(std::make_unique<StartTestListModel>())
{
    // The model has no parent and belongs to the unique_ptr, so the QML engine must not delete it
    // as well.
    QQmlEngine::setObjectOwnership(m_tests.get(), QQmlEngine::CppOwnership);
}

StartTestBodyController::~StartTestBodyController() = default;

void StartTestBodyController::setBloc(StartTestBloc *bloc)
{
    if (m_bloc == bloc)
        return;
    m_bloc = bloc;
    Q_EMIT blocChanged();
}

StartTestRequestModel StartTestBodyController::request(const QString &examType) const
{
    const QString userId = m_user && m_user->id ? *m_user->id : QStringLiteral("0");
    return StartTestRequestModel{examType, m_topicId, m_groupId, m_unitId, m_seriesId, userId};
}

void StartTestBodyController::componentComplete()
{
    m_user = auth::cachedUserOrNone();
    if (!m_bloc) {
        qCCritical(lcState) << "StartTestBodyController: made without a StartTestBloc";
        return;
    }
    // Listening starts before the first request, so its answer cannot be missed. An empty answer,
    // or one without data, clears the list.
    m_bloc->tests.listen(this, [this](const std::optional<StartTestResponseModel> &answer) {
        m_tests->setTests(answer ? answer->data : std::nullopt);
    });
    // The timer is made further down, so it may still be null when the bloc closes.
    connect(m_bloc, &BlocBase::closedChanged, this, [this] {
        if (m_refresh)
            m_refresh->stop();
    });
    fetchData();
    m_refresh = new ClockTimer(this);
    m_refresh->setInterval(RefreshIntervalMs);
    m_refresh->setRepeat(true);
    connect(m_refresh, &ClockTimer::triggered, this, &StartTestBodyController::tick);
    m_refresh->start();
}

void StartTestBodyController::tick()
{
    if (!m_bloc || m_bloc->isClosed()) {
        m_refresh->stop();
        return;
    }
    // One request at a time from the refresh.
    if (m_bloc->isFetching())
        return;
    fetchData();
}

void StartTestBodyController::fetchData()
{
    if (!m_bloc || m_bloc->isClosed())
        return;
    m_bloc->add(FetchContentTopicEvent{request(m_bloc->currentExamType())});
}

void StartTestBodyController::changeType(const QString &type)
{
    if (!m_bloc || m_bloc->isClosed())
        return;
    // The request carries the tapped type, whereas fetchData() takes the bloc's current one.
    m_bloc->add(ChangeType{type, request(type)});
}

void StartTestBodyController::toggleResults(int index)
{
    // With card 0 open, toggling 2 moves the index to 2; toggling 2 again gives -1.
    m_expandedIndex = m_expandedIndex == index ? -1 : index;
    Q_EMIT expandedIndexChanged();
}

void StartTestBodyController::returnedFromInstructions(const QVariant &result)
{
    qCDebug(lcState).noquote() << "Navigator Result: " +
                                      (result.isValid() ? result.toString() : QStringLiteral("null"));
    fetchData();
}

} // namespace zen::series
