#pragma once
// A test's attempts as the start-test list reads them ("gettestbytopic"): how many the student has
// used and the ids of their results. The list tells it, with every answer, under which request each
// test was listed; asked for a test, it asks the service again with that request. The online test
// reads it when the questions arrive and again before it sends the answers a second time after a
// submission that got no verdict, to learn whether the service stored the attempt meanwhile.
#include "core/usecases/usecase.h"
#include "features/online_test_series/data/models/start_test.models.h"

#include <QHash>
#include <QStringList>
#include <memory>
#include <optional>

namespace zen::series {

struct ListedAttempts {
    qint64 used = 0;       // "user_attempt" as a whole number (0 when it is not one)
    QStringList resultIds; // the "id" of each "result" in the list's order (those without one left out)

    static ListedAttempts of(const StartData &test);
    // Whether `now` holds an attempt this one does not: more used, or a result id not among these.
    bool storedSince(const ListedAttempts &now) const;
    // The id of the latest result of `now` not among these; "0" when there is none.
    QString newestResultSince(const ListedAttempts &now) const;
    bool operator==(const ListedAttempts &) const = default;
};

// Gives the attempts of the test with the id given, none when no list has shown that test (or the
// list no longer has it); the list request's failure as it is.
class TestAttempts : public UseCase<std::optional<ListedAttempts>, QString> {
public:
    using ListCall = UseCase<StartTestResponseModel, StartTestRequestModel>;

    explicit TestAttempts(std::shared_ptr<ListCall> list) : m_list(std::move(list)) { }

    // Every test of an accepted list answer is listed under its request.
    void listed(const StartTestRequestModel &request, const StartTestResponseModel &answer);
    std::optional<StartTestRequestModel> requestOf(const QString &testId) const;

    QCoro::Task<zen::Result<std::optional<ListedAttempts>>> call(QString testId) override;

private:
    std::shared_ptr<ListCall> m_list;
    QHash<QString, StartTestRequestModel> m_requests;
};

} // namespace zen::series
