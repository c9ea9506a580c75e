/*
 * Remembers for each test id the list request that showed it, and repeats that request to read the
 * test's attempts afresh. `listed` must have seen a test before `call` can ask for it. Two
 * readings are then compared: the earlier one is the object, the later one is passed as `now`.
 */
#include "test_attempts.h"

#include "features/online_test_series/presentation/rules/start_test_rules.h"

namespace zen::series {

namespace {

// The first test with the id wins. A test without an id matches nothing, not even an empty
// `testId`.
std::optional<ListedAttempts> attemptsIn(const StartTestResponseModel &answer, const QString &testId)
{
    for (const StartData &test : answer.data.value_or(QList<StartData>()))
        if (test.id == testId)
            return ListedAttempts::of(test);
    return std::nullopt;
}

} // namespace

ListedAttempts ListedAttempts::of(const StartData &test)
{
    ListedAttempts out;
    out.used = attemptFigure(test.userAttempt);
    for (const ResultData &result : test.result.value_or(QList<ResultData>()))
        if (result.id)
            out.resultIds.push_back(*result.id);
    return out;
}

bool ListedAttempts::storedSince(const ListedAttempts &now) const
{
    // A higher count is enough by itself, even when the new attempt has no result id yet.
    if (now.used > used)
        return true;
    for (const QString &id : now.resultIds)
        if (!resultIds.contains(id))
            return true;
    return false;
}

QString ListedAttempts::newestResultSince(const ListedAttempts &now) const
{
    // Walking from the back lets the last unknown id win: with 4, 5 known and 4, 5, 8, 9 now, the
    // answer is 9.
    for (auto it = now.resultIds.crbegin(); it != now.resultIds.crend(); ++it)
        if (!resultIds.contains(*it))
            return *it;
    return QStringLiteral("0");
}

// A test listed again under another request takes the newer one, because `insert` replaces the
// value.
void TestAttempts::listed(const StartTestRequestModel &request, const StartTestResponseModel &answer)
{
    for (const StartData &test : answer.data.value_or(QList<StartData>()))
        if (test.id)
            m_requests.insert(*test.id, request);
}

std::optional<StartTestRequestModel> TestAttempts::requestOf(const QString &testId) const
{
    const auto it = m_requests.constFind(testId);
    return it == m_requests.cend() ? std::nullopt : std::optional(*it);
}

QCoro::Task<zen::Result<std::optional<ListedAttempts>>> TestAttempts::call(QString testId)
{
    const std::optional<StartTestRequestModel> request = requestOf(testId);
    // An unknown test is a success holding nothing, so the caller can tell it from a failed
    // request.
    if (!request)
        co_return zen::Result<std::optional<ListedAttempts>>(std::optional<ListedAttempts>());
    // Nothing of this object is read after the wait: the list's call is kept alive by the copy.
    const std::shared_ptr<ListCall> list = m_list;
    const zen::Result<StartTestResponseModel> answer = co_await list->call(*request);
    // Failures and escaped errors stay apart; each is wrapped anew because the result type
    // differs.
    if (answer.isFailure())
        co_return zen::Result<std::optional<ListedAttempts>>(answer.failure());
    if (answer.isEscaped())
        co_return zen::Result<std::optional<ListedAttempts>>(answer.escaped());
    co_return zen::Result<std::optional<ListedAttempts>>(attemptsIn(answer.value(), testId));
}

} // namespace zen::series
