#pragma once
// The start-test list's own state, made by its body: the cached user, the open card and the 5-second
// refresh. The refresh lives as long as the list page (it goes on while another page covers the
// list and ends with the page); a tick is skipped while the latest request is unanswered, while a
// tab tap and the return from a test's instructions always ask at once.
#include "features/auth/data/models/user_model.h"
#include "features/online_test_series/presentation/bloc/start_test/start_test_bloc.h"
#include "features/online_test_series/presentation/widgets/start_test/start_test_list_model.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <optional>

namespace zen {
class ClockTimer;
}

namespace zen::series {

class StartTestBodyController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(zen::series::StartTestBloc *bloc READ bloc WRITE setBloc NOTIFY blocChanged REQUIRED)
    Q_PROPERTY(QString seriesId MEMBER m_seriesId NOTIFY idsChanged)
    Q_PROPERTY(QString groupId MEMBER m_groupId NOTIFY idsChanged)
    Q_PROPERTY(QString unitId MEMBER m_unitId NOTIFY idsChanged)
    Q_PROPERTY(QString topicId MEMBER m_topicId NOTIFY idsChanged)
    // The position of the one card whose results are open; -1 when none is.
    Q_PROPERTY(int expandedIndex READ expandedIndex NOTIFY expandedIndexChanged)
    Q_PROPERTY(zen::series::StartTestListModel *tests READ tests CONSTANT)

public:
    static constexpr int RefreshIntervalMs = 5000;

    explicit StartTestBodyController(QObject *parent = nullptr);
    ~StartTestBodyController() override;

    StartTestBloc *bloc() const { return m_bloc; }
    void setBloc(StartTestBloc *bloc);
    int expandedIndex() const { return m_expandedIndex; }
    StartTestListModel *tests() const { return m_tests.get(); }

    // The request of the current type with the body's ids and the cached user.
    StartTestRequestModel request(const QString &examType) const;

    // Asks for the list of the current type.
    Q_INVOKABLE void fetchData();
    // A tab: "regular" or "live".
    Q_INVOKABLE void changeType(const QString &type);
    // "View Result" / "Hide Result" of the card at `index`.
    Q_INVOKABLE void toggleResults(int index);
    // The instructions opened from a card have gone (popped, or replaced by the test).
    Q_INVOKABLE void returnedFromInstructions(const QVariant &result);

    void classBegin() override { }
    // Reads the cached user, asks for the list and starts the refresh.
    void componentComplete() override;

Q_SIGNALS:
    void blocChanged();
    void idsChanged();
    void expandedIndexChanged();

private:
    void tick();

    QPointer<StartTestBloc> m_bloc;
    QString m_seriesId = QStringLiteral("0");
    QString m_groupId = QStringLiteral("0");
    QString m_unitId = QStringLiteral("0");
    QString m_topicId = QStringLiteral("0");
    std::optional<auth::UserModel> m_user;
    int m_expandedIndex = -1;
    std::unique_ptr<StartTestListModel> m_tests;
    ClockTimer *m_refresh = nullptr;
};

} // namespace zen::series
