/*
 * Turns the tests of an answer into cards of finished display texts and serves them to QML by
 * role. setTests() builds the new cards first, then compares them with the held ones and signals
 * just the differences, so an equal answer signals nothing. Cards are matched by position, not by
 * test id: a test added at the front rewrites the rows behind it.
 */
#include "start_test_list_model.h"

#include "core/util/string_extension.h"
#include "features/online_test_series/presentation/rules/start_test_rules.h"

namespace zen::series {

namespace {

// The label is read as Latin-1, so it must not hold UTF-8 text beyond ASCII.
QString dateLine(const char *label, const std::optional<QString> &date, const std::optional<QString> &time)
{
    return QString::fromLatin1(label) + StringExtension::formatDate(date) + QStringLiteral(" | ") +
           StringExtension::formatTime(time);
}

} // namespace

// Absent fields become "0" or empty text here, so a card holds no optional values. The attempt
// lines and canStart come from the same two figures: 3 allowed and 1 used give "Remaining
// Attempts: 2" and a start; 3 and 3 give 0 and none.
TestCard TestCard::from(const StartData &test)
{
    TestCard c;
    c.testId = test.id.value_or(QStringLiteral("0"));
    c.title = test.title.value_or(QString());
    c.image = test.image.value_or(QString());
    c.attemptsLine = QStringLiteral("No. of Attempts: ") + QString::number(attemptFigure(test.noOfAttempt));
    c.usedLine = QStringLiteral("Used Attempts: ") + QString::number(attemptFigure(test.userAttempt));
    c.remainingLine =
        QStringLiteral("Remaining Attempts: ") + QString::number(remainingAttempts(test.noOfAttempt, test.userAttempt));
    c.startLine = dateLine("Start Date: ", test.startdate, test.starttime);
    c.lastLine = dateLine("Last Date: ", test.enddate, test.endtime);
    c.canStart = canStartExam(test.noOfAttempt, test.userAttempt);
    c.hasResults = test.hasResults();
    if (test.result) {
        // Walks backwards to put the last result first. The ordinal in the texts comes from the
        // entry's own attempt number, not from its place in the list, so an entry without a number
        // reads "1st".
        for (auto it = test.result->crbegin(); it != test.result->crend(); ++it) {
            const QString n = attemptOrdinal(it->questionAttemptNo);
            c.results.push_back(QVariantMap{
                {QStringLiteral("resultId"), it->id.value_or(QStringLiteral("0"))},
                {QStringLiteral("givenLine"),
                 n + QStringLiteral(" Exam given date: ") + it->dateoftest.value_or(QString())},
                {QStringLiteral("scoreLine"), QStringLiteral("Your Score in attempt ") + n + QStringLiteral(": ") +
                                                  it->markObtain.value_or(QStringLiteral("0")) + QStringLiteral("/") +
                                                  it->totalMarks.value_or(QStringLiteral("0"))},
                {QStringLiteral("rankLine"), QStringLiteral("Your Rank in attempt ") + n + QStringLiteral(": ") +
                                                 it->userRank.value_or(QStringLiteral("0"))}});
        }
    }
    return c;
}

int StartTestListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant StartTestListModel::data(const QModelIndex &index, int role) const
{
    // QList does not promise a checked lookup, so a row past the end is turned away before the
    // access below.
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const TestCard &c = m_cards[index.row()];
    switch (role) {
    case TestIdRole:
        return c.testId;
    case TitleRole:
        return c.title;
    case ImageRole:
        return c.image;
    case AttemptsLineRole:
        return c.attemptsLine;
    case UsedLineRole:
        return c.usedLine;
    case RemainingLineRole:
        return c.remainingLine;
    case StartLineRole:
        return c.startLine;
    case LastLineRole:
        return c.lastLine;
    case CanStartRole:
        return c.canStart;
    case HasResultsRole:
        return c.hasResults;
    case ResultsRole:
        return c.results;
    default:
        return {};
    }
}

QHash<int, QByteArray> StartTestListModel::roleNames() const
{
    // Delegates reach the roles by these names, so a new role needs an entry here as well as a
    // case in data().
    return {{TestIdRole, "testId"},       {TitleRole, "title"},
            {ImageRole, "image"},         {AttemptsLineRole, "attemptsLine"},
            {UsedLineRole, "usedLine"},   {RemainingLineRole, "remainingLine"},
            {StartLineRole, "startLine"}, {LastLineRole, "lastLine"},
            {CanStartRole, "canStart"},   {HasResultsRole, "hasResults"},
            {ResultsRole, "results"}};
}

void StartTestListModel::setTests(const std::optional<QList<StartData>> &tests)
{
    QList<TestCard> next;
    if (tests) {
        next.reserve(tests->size());
        for (const StartData &t : *tests)
            next.push_back(TestCard::from(t));
    }
    // Rows present in both lists are compared, the rest added or removed at the end. With 5 held
    // and 3 new cards, rows 0 to 2 are compared and 3 to 4 removed; with 3 held and 5 new, rows 3
    // to 4 are inserted.
    const qsizetype common = std::min(m_cards.size(), next.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (m_cards[i] == next[i])
            continue;
        m_cards[i] = next[i];
        const QModelIndex at = index(int(i));
        // Naming no roles tells the views that any of them may have changed.
        Q_EMIT dataChanged(at, at);
    }
    if (next.size() < m_cards.size()) {
        // The views must be told before the cards change, and the last row is inclusive, hence the
        // minus one.
        beginRemoveRows({}, int(next.size()), int(m_cards.size() - 1));
        m_cards.resize(next.size());
        endRemoveRows();
    } else if (next.size() > m_cards.size()) {
        beginInsertRows({}, int(m_cards.size()), int(next.size() - 1));
        // The start index is the old size, read once before the list grows.
        for (qsizetype i = m_cards.size(); i < next.size(); ++i)
            m_cards.push_back(next[i]);
        endInsertRows();
    }
}

} // namespace zen::series
