#pragma once
// The tests of one topic, of the chosen type (practice or live). `examType` holds the chosen type
// ("regular" from the start); `tests` the latest answer, none after a failed request, no value before
// the first answer. Requests may overlap (the list refreshes itself): only the answer of the latest
// request is applied, the others are dropped, so an answer for a type the student has left never
// replaces the list. A refresh that ends in an error the repository did not turn into a failure (no
// connection, an unreadable answer) keeps the list shown and the state: the fault is held in
// `refreshFault` until a request is answered. Every accepted answer is told to `TestAttempts`, so that a
// test opened from the list can ask for its own attempts again.
#include "core/bloc/bloc.h"
#include "core/bloc/subjects.h"
#include "core/usecases/usecase.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_event.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_state.h"
#include "features/online_test_series/presentation/bloc/start_test/test_attempts.h"

#include <QQmlEngine>
#include <memory>
#include <optional>

namespace zen::series {

class StartTestBloc : public zen::BlocBase,
                      public zen::Bloc<StartTestBloc, start_test::StartTestEvent, start_test::StartTestState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(QString examType READ currentExamType NOTIFY examTypeChanged)
    Q_PROPERTY(bool fetching READ isFetching NOTIFY fetchingChanged)
    // The message of a lasting refresh fault over a shown list; empty when there is none.
    Q_PROPERTY(QString refreshFault READ refreshFault NOTIFY refreshFaultChanged)

public:
    enum class Kind { StartTestInitial, StartTestLoading, StartTestLoaded, StartTestError };
    Q_ENUM(Kind)

    using TestsCall = UseCase<StartTestResponseModel, StartTestRequestModel>;

    explicit StartTestBloc(std::shared_ptr<TestsCall> startTestData, std::shared_ptr<TestAttempts> attempts = nullptr,
                           QObject *parent = nullptr);

    ReplaySubject<QString> examType;
    ReplaySubject<std::optional<StartTestResponseModel>> tests;

    QString currentExamType() const { return examType.valueOr(QStringLiteral("regular")); }
    // The latest request has not been answered yet.
    bool isFetching() const { return m_pending != 0; }
    QString refreshFault() const { return m_refreshFault; }

Q_SIGNALS:
    void examTypeChanged();
    void fetchingChanged();
    void refreshFaultChanged();

protected:
    // Closes `examType`, then `tests`; the holder itself is closed after them.
    void onClose() override;

private:
    void fetch(const StartTestRequestModel &request);
    void setPending(quint64 request);
    void setRefreshFault(const QString &message);

    std::shared_ptr<TestsCall> m_startTestData;
    std::shared_ptr<TestAttempts> m_attempts;
    quint64 m_lastRequest = 0;
    quint64 m_pending = 0; // the latest request while it is unanswered, else 0
    QString m_refreshFault;
};

} // namespace zen::series
