#pragma once
// The test cards of the start-test list, with every text a card shows. A new answer updates the rows
// in place: changed rows are redrawn, rows are added or taken away at the end, so the list keeps its
// scroll position and the open card.
#include "features/online_test_series/data/models/start_test.models.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariantList>

namespace zen::series {

// One test card.
struct TestCard {
    QString testId; // "0" when absent
    QString title;
    QString image;
    QString attemptsLine;  // "No. of Attempts: A"
    QString usedLine;      // "Used Attempts: U"
    QString remainingLine; // "Remaining Attempts: R"
    QString startLine;     // "Start Date: 05-March-2024 | 02:05 PM"
    QString lastLine;      // "Last Date: ..."
    bool canStart = false; // "Start Exam" is offered
    bool hasResults = false;
    // The results, the last attempt first: {resultId, givenLine, scoreLine, rankLine}.
    QVariantList results;

    static TestCard from(const StartData &test);
    bool operator==(const TestCard &) const = default;
};

class StartTestListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rows of a start-test list")

public:
    enum Role {
        TestIdRole = Qt::UserRole + 1,
        TitleRole,
        ImageRole,
        AttemptsLineRole,
        UsedLineRole,
        RemainingLineRole,
        StartLineRole,
        LastLineRole,
        CanStartRole,
        HasResultsRole,
        ResultsRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The tests of the latest answer; none (or no "data") shows no rows.
    void setTests(const std::optional<QList<StartData>> &tests);
    const QList<TestCard> &cards() const { return m_cards; }

private:
    QList<TestCard> m_cards;
};

} // namespace zen::series
