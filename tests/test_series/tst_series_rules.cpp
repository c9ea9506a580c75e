// The pure rules the test-series screens follow: the one price and percent reader, the attempt
// figures and ordinals of a test card, the numbering of questions across subjects and the count
// text of a content row.
#include "core/util/price.util.h"
#include "features/online_test_series/data/models/content_tree.models.h"
#include "features/online_test_series/domain/rules/exam_index.h"
#include "features/online_test_series/presentation/rules/start_test_rules.h"
#include "series_test_support.h"

#include <QTest>

using namespace zen;
using namespace zen::series;

using OptText = std::optional<QString>;
// The count rows of countText travel through QVariant between addColumn and QFETCH, so Qt's
// meta-type system has to know std::optional<double>.
Q_DECLARE_METATYPE(std::optional<double>)

class TestSeriesRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs percent() once for each row given here and reports a failure under the row's
    // name. A text that doesn't read as a finite number ends as "0%", the same as no text at all.
    void percent_data()
    {
        QTest::addColumn<OptText>("percent");
        QTest::addColumn<QString>("text");
        QTest::newRow("10") << OptText("10") << "10%";
        QTest::newRow("12.75 rounds up") << OptText("12.75") << "13%";
        QTest::newRow("15.0") << OptText("15.0") << "15%";
        // With the negative row below, this pins the rounding of halves: rounding to even would
        // give 12%, and rounding up would turn -12.5 into -12%.
        QTest::newRow("half away from zero") << OptText("12.5") << "13%";
        QTest::newRow("negative half") << OptText("-12.5") << "-13%";
        QTest::newRow("below a half") << OptText("12.49") << "12%";
        // -0.2 rounds to zero from below; the text must not keep the sign as "-0%".
        QTest::newRow("tiny negative is 0") << OptText("-0.2") << "0%";
        QTest::newRow("padded") << OptText(" 7 ") << "7%";
        QTest::newRow("empty") << OptText("") << "0%";
        QTest::newRow("absent") << OptText() << "0%";
        QTest::newRow("inf") << OptText("inf") << "0%";
        QTest::newRow("-inf") << OptText("-inf") << "0%";
        QTest::newRow("nan") << OptText("nan") << "0%";
        QTest::newRow("letters") << OptText("abc") << "0%";
        // The whole text has to be a number; a leading 12 isn't enough.
        QTest::newRow("trailing letters") << OptText("12abc") << "0%";
        QTest::newRow("exponent") << OptText("1e1") << "10%";
    }
    void percent()
    {
        QFETCH(OptText, percent);
        QFETCH(QString, text);
        QCOMPARE(price::percentText(percent), text);
    }

    // "number" is what priceOf gives for the text and "tag" is what priceTag makes of that number.
    // Unreadable and absent prices become 0.0 and so "FREE".
    void priceTag_data()
    {
        QTest::addColumn<OptText>("price");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("tag");
        QTest::newRow("0") << OptText("0") << 0.0 << "FREE";
        QTest::newRow("absent") << OptText() << 0.0 << "FREE";
        QTest::newRow("abc") << OptText("abc") << 0.0 << "FREE";
        QTest::newRow("inf") << OptText("inf") << 0.0 << "FREE";
        QTest::newRow("nan") << OptText("nan") << 0.0 << "FREE";
        QTest::newRow("empty") << OptText("") << 0.0 << "FREE";
        // The smallest amounts above zero already count as "PAID"; the tag must not round the
        // price first.
        QTest::newRow("0.01") << OptText("0.01") << 0.01 << "PAID";
        QTest::newRow("149.50") << OptText("149.50") << 149.5 << "PAID";
        // The number keeps its sign, yet the tag is "FREE": "PAID" needs a price above zero.
        QTest::newRow("negative") << OptText("-5") << -5.0 << "FREE";
    }
    void priceTag()
    {
        QFETCH(OptText, price);
        QFETCH(double, number);
        QFETCH(QString, tag);
        // The local variable price doesn't hide the namespace here, because a name before "::" is
        // looked up among namespaces and types only.
        QCOMPARE(price::priceOf(price), number);
        QCOMPARE(price::priceTag(price::priceOf(price)), tag);
        // readNumber tells a written zero from an unreadable text, which priceOf can't. "0" has a
        // value, while absent, "abc", "inf", "nan" and "" have none, though all six give 0.0
        // above.
        QCOMPARE(price::readNumber(price).has_value(), number != 0.0 || price == OptText("0"));
    }

    // The remaining attempts are the allowed figure less the used one, and a test can start only
    // while some remain. A text that isn't a whole number counts as 0 on either side.
    void attempts_data()
    {
        QTest::addColumn<OptText>("allowed");
        QTest::addColumn<OptText>("used");
        QTest::addColumn<qint64>("allowedFigure");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<bool>("canStart");
        QTest::newRow("3/1") << OptText("3") << OptText("1") << qint64(3) << qint64(2) << true;
        QTest::newRow("3/3") << OptText("3") << OptText("3") << qint64(3) << qint64(0) << false;
        // 3 - 4 would be -1; the remainder stops at 0.
        QTest::newRow("3/4") << OptText("3") << OptText("4") << qint64(3) << qint64(0) << false;
        QTest::newRow("allowed absent") << OptText() << OptText("0") << qint64(0) << qint64(0) << false;
        QTest::newRow("used absent") << OptText("2") << OptText() << qint64(2) << qint64(2) << true;
        QTest::newRow("allowed 2.5") << OptText("2.5") << OptText("0") << qint64(0) << qint64(0) << false;
        // The unreadable used figure takes nothing off, so all 3 attempts remain.
        QTest::newRow("used 2.5 counts 0") << OptText("3") << OptText("2.5") << qint64(3) << qint64(3) << true;
        QTest::newRow("letters") << OptText("abc") << OptText("0") << qint64(0) << qint64(0) << false;
    }
    void attempts()
    {
        QFETCH(OptText, allowed);
        QFETCH(OptText, used);
        QFETCH(qint64, allowedFigure);
        QFETCH(qint64, remaining);
        QFETCH(bool, canStart);
        QCOMPARE(attemptFigure(allowed), allowedFigure);
        QCOMPARE(remainingAttempts(allowed, used), remaining);
        QCOMPARE(canStartExam(allowed, used), canStart);
    }

    void ordinal_data()
    {
        QTest::addColumn<OptText>("attemptNo");
        QTest::addColumn<QString>("ordinal");
        QTest::newRow("1") << OptText("1") << "1st";
        QTest::newRow("2") << OptText("2") << "2nd";
        QTest::newRow("3") << OptText("3") << "3rd";
        QTest::newRow("4") << OptText("4") << "4th";
        QTest::newRow("11") << OptText("11") << "11st";
        QTest::newRow("12") << OptText("12") << "12nd";
        QTest::newRow("13") << OptText("13") << "13rd";
        QTest::newRow("21") << OptText("21") << "21st";
        QTest::newRow("22") << OptText("22") << "22nd";
        QTest::newRow("0") << OptText("0") << "0th";
        QTest::newRow("-1 by its last digit") << OptText("-1") << "-1th";
        // With no whole attempt number to go by, the card speaks of the first attempt; a written 0
        // is a number and keeps its own ordinal.
        QTest::newRow("absent") << OptText() << "1st";
        QTest::newRow("not whole") << OptText("2.5") << "1st";
        QTest::newRow("letters") << OptText("abc") << "1st";
    }
    void ordinal()
    {
        QFETCH(OptText, attemptNo);
        QFETCH(QString, ordinal);
        QCOMPARE(attemptOrdinal(attemptNo), ordinal);
    }

    // An index runs through the questions of all subjects in order. With counts {3, 2}, indexes 0
    // to 2 lie in S0 and 3 to 4 in S1, where index 3 has the local position 3 - 3 = 0.
    void indexMapping_data()
    {
        QTest::addColumn<QList<int>>("counts");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("local");
        const QList<int> threeTwo{3, 2};
        QTest::newRow("first") << threeTwo << 0 << "S0" << 0;
        QTest::newRow("end of first") << threeTwo << 2 << "S0" << 2;
        QTest::newRow("start of second") << threeTwo << 3 << "S1" << 0;
        QTest::newRow("last") << threeTwo << 4 << "S1" << 1;
        // Outside the questions the name is empty and the local position is 0. Since 0 is also a
        // real position, only the name tells the two apart.
        QTest::newRow("beyond the end") << threeTwo << 5 << "" << 0;
        QTest::newRow("negative") << threeTwo << -1 << "" << 0;
        // A subject without questions takes up no index, so index 0 passes over S0 and falls to
        // S1.
        QTest::newRow("empty first subject") << QList<int>{0, 2} << 0 << "S1" << 0;
        QTest::newRow("empty middle subject") << QList<int>{1, 0, 2} << 1 << "S2" << 0;
        QTest::newRow("no subjects") << QList<int>{} << 0 << "" << 0;
    }
    void indexMapping()
    {
        QFETCH(QList<int>, counts);
        QFETCH(int, index);
        QFETCH(QString, subject);
        QFETCH(int, local);
        // Each subject is named after its place in the list, so the name that comes back can be
        // turned into a position again below.
        QList<SubjectCount> named;
        for (int i = 0; i < counts.size(); ++i)
            named.push_back({QStringLiteral("S%1").arg(i), counts[i]});
        QCOMPARE(subjectByIndex(index, named), subject);
        QCOMPARE(localIndex(index, named), local);
        // The way back is checked only for an index that lies in a subject: "S1" and local 1 with
        // {3, 2} must give 3 + 1 = 4 again.
        if (!subject.isEmpty()) {
            const int s = int(subject.mid(1).toInt());
            QCOMPARE(globalIndex(named, s, local), index);
        }
    }

    // A missing count shows as "1", but a count of 0 that was sent stays "0".
    void countText_data()
    {
        QTest::addColumn<std::optional<double>>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << std::optional<double>() << "1";
        QTest::newRow("12") << std::optional<double>(12) << "12";
        QTest::newRow("0") << std::optional<double>(0) << "0";
        QTest::newRow("fraction") << std::optional<double>(2.5) << "2.5";
    }
    void countText()
    {
        QFETCH(std::optional<double>, count);
        QFETCH(QString, text);
        // The qualifier is needed: inside the class the plain name would find this test slot
        // instead of the rule.
        QCOMPARE(series::countText(count), text);
    }
};

// The rules need no window, so the test runs on a core application without a GUI.
QTEST_GUILESS_MAIN(TestSeriesRules)
#include "tst_series_rules.moc"
