// The rules of the result analysis: the score text, the figures, the solution pages' letters,
// plain texts, chips, highlights and answer lines, and which links open something.
#include "features/online_test_series/presentation/rules/result_analysis_rules.h"
#include "series_test_support.h"

#include <QTest>

using namespace zen::series;
namespace rules = zen::series::result_analysis_rules;
using Opt = std::optional<QString>;
Q_DECLARE_METATYPE(rules::Verdict)

namespace {

ExamExplanation choice(Opt user, Opt correct)
{
    ExamExplanation e;
    e.questiontype = QStringLiteral("MultipleChoice");
    e.useranswer = std::move(user);
    e.correctanswer = std::move(correct);
    e.answers = {Opt("a"), Opt("b"), Opt("c"), Opt("d"), Opt("e")};
    return e;
}

ExamExplanation range(Opt user, Opt key, Opt low = Opt("12"), Opt high = Opt("13"))
{
    ExamExplanation e;
    e.questiontype = QStringLiteral("RangeAnswer");
    e.useranswer = std::move(user);
    e.correctanswer = std::move(key);
    e.answers[0] = std::move(low);
    e.answers[1] = std::move(high);
    return e;
}

} // namespace

class TestResultAnalysisRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scoreText_data()
    {
        QTest::addColumn<Opt>("obtain");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("hasTotal");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction cut") << Opt("37.5") << qint64(100) << true << "37/100";
        QTest::newRow("12.9 is not rounded up") << Opt("12.9") << qint64(100) << true << "12/100";
        QTest::newRow("negative cut toward zero") << Opt("-3.5") << qint64(100) << true << "-3/100";
        QTest::newRow("small negative is 0") << Opt("-0.5") << qint64(10) << true << "0/10";
        QTest::newRow("not a number") << Opt("abc") << qint64(100) << true << "0/100";
        QTest::newRow("absent both") << Opt() << qint64(0) << false << "0/0";
        QTest::newRow("blanks round it") << Opt(" 7 ") << qint64(16) << true << "7/16";
    }
    void scoreText()
    {
        QFETCH(Opt, obtain);
        QFETCH(qint64, total);
        QFETCH(bool, hasTotal);
        QFETCH(QString, text);
        QCOMPARE(rules::scoreText(obtain, hasTotal ? std::optional<qint64>(total) : std::nullopt), text);
    }

    void figuresWithoutResult()
    {
        const QVariantMap f = rules::figures(std::nullopt);
        for (const char *key : {"correct", "wrong", "notAnswered", "rank", "candidates", "topper"})
            QCOMPARE(f.value(key).toString(), QString("0"));
        QCOMPARE(f.value("score").toString(), QString("0/0"));
        QCOMPARE(f.value("questions").toDouble(), 0.0);
    }
    void figuresOfResult()
    {
        zen::series::Result r;
        r.totalQuestion = 5;
        r.attempedQuestion = 7; // more than asked: shown and plotted as it comes
        r.correctAnswer = 3;
        r.wrongAnswer = 4;
        r.obtainMarks = "2.75";
        r.totalMarks = 10;
        r.userRank = "2";
        r.totalUser = "9";
        r.maxMarks = "8.5";
        const QVariantMap f = rules::figures(r);
        QCOMPARE(f.value("notAnswered").toString(), QString("-2"));
        QCOMPARE(f.value("notAnsweredCount").toDouble(), -2.0);
        QCOMPARE(f.value("correct").toString(), QString("3"));
        QCOMPARE(f.value("wrong").toString(), QString("4"));
        QCOMPARE(f.value("score").toString(), QString("2/10"));
        QCOMPARE(f.value("rank").toString(), QString("2"));
        QCOMPARE(f.value("candidates").toString(), QString("9"));
        QCOMPARE(f.value("topper").toString(), QString("8.5"));
        QCOMPARE(f.value("questions").toDouble(), 5.0);
    }

    void mapAnswer_data()
    {
        QTest::addColumn<Opt>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << Opt() << "";
        QTest::newRow("blanks round one number") << Opt(" 2 ") << "B";
        QTest::newRow("comma list") << Opt("1,3") << "A, C";
        QTest::newRow("dash list") << Opt("1-4") << "A-D";
        QTest::newRow("unknown part kept") << Opt("1, 9") << "A, 9";
        QTest::newRow("a letter stays") << Opt("C") << "C";
        QTest::newRow("dash wins over comma") << Opt("1,2-3") << "1,2-C";
        QTest::newRow("E F G") << Opt("5,6,7") << "E, F, G";
        QTest::newRow("empty") << Opt("") << "";
    }
    void mapAnswer()
    {
        QFETCH(Opt, answer);
        QFETCH(QString, text);
        QCOMPARE(rules::mapAnswer(answer), text);
    }

    void parseHtmlString_data()
    {
        QTest::addColumn<Opt>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << Opt() << "";
        QTest::newRow("paragraphs join") << Opt("<p>1</p><p>2</p>") << "12";
        QTest::newRow("escaped markup read once") << Opt("&lt;b&gt;5&lt;/b&gt;") << "<b>5</b>";
        QTest::newRow("trimmed") << Opt("  <span> 12.5 </span>\n") << "12.5";
        QTest::newRow("numeric entities") << Opt("&#49;&#x32;") << "12";
        QTest::newRow("comment") << Opt("1<!-- <p>x</p> -->3") << "13";
        QTest::newRow("lone less-than") << Opt("a < b") << "a < b";
        QTest::newRow("unknown entity kept") << Opt("&zz;") << "&zz;";
        QTest::newRow("title is not body") << Opt("<html><head><title>T</title></head><body>9</body></html>") << "9";
    }
    void parseHtmlString()
    {
        QFETCH(Opt, html);
        QFETCH(QString, text);
        QCOMPARE(rules::parseHtmlString(html), text);
    }

    void verdict_data()
    {
        QTest::addColumn<bool>("isRange");
        QTest::addColumn<Opt>("user");
        QTest::addColumn<Opt>("correct");
        QTest::addColumn<rules::Verdict>("verdict");
        QTest::newRow("equal") << false << Opt("2") << Opt("2") << rules::Verdict::Correct;
        QTest::newRow("other order") << false << Opt("3, 1") << Opt("1,3") << rules::Verdict::Correct;
        QTest::newRow("dash and comma") << false << Opt("3-1") << Opt("1,3") << rules::Verdict::Correct;
        QTest::newRow("trailing blank") << false << Opt("2 ") << Opt("2") << rules::Verdict::Correct;
        QTest::newRow("subset") << false << Opt("1") << Opt("1,3") << rules::Verdict::Wrong;
        QTest::newRow("other option") << false << Opt("3") << Opt("2") << rules::Verdict::Wrong;
        QTest::newRow("blank") << false << Opt("") << Opt("2") << rules::Verdict::Wrong;
        QTest::newRow("blank with blank key") << false << Opt("") << Opt("") << rules::Verdict::Correct;
        QTest::newRow("absent") << false << Opt() << Opt("2") << rules::Verdict::NotAnswered;
        QTest::newRow("range equal") << true << Opt("12.5") << Opt("12.5") << rules::Verdict::Correct;
        QTest::newRow("range other") << true << Opt("12.50") << Opt("12.5") << rules::Verdict::Wrong;
        QTest::newRow("range blank kept") << true << Opt("12.5 ") << Opt("12.5") << rules::Verdict::Wrong;
        QTest::newRow("range absent") << true << Opt() << Opt("12.5") << rules::Verdict::NotAnswered;
    }
    void verdict()
    {
        QFETCH(bool, isRange);
        QFETCH(Opt, user);
        QFETCH(Opt, correct);
        QFETCH(rules::Verdict, verdict);
        const ExamExplanation e = isRange ? range(user, correct) : choice(user, correct);
        QCOMPARE(rules::verdict(e), verdict);
    }

    void highlights_data()
    {
        QTest::addColumn<Opt>("user");
        QTest::addColumn<Opt>("correct");
        // One letter per option A-D: g green, r red, - none.
        QTest::addColumn<QString>("boxes");
        QTest::newRow("right choice is green only") << Opt("2") << Opt("2") << "-g--";
        QTest::newRow("wrong choice red, key green") << Opt("3") << Opt("2") << "-gr-";
        QTest::newRow("list key is never green") << Opt("3, 1") << Opt("1,3") << "----";
        QTest::newRow("blank after the number") << Opt("2 ") << Opt("2") << "-g--";
        QTest::newRow("choice with blank, key a list") << Opt("2 ") << Opt("1,3") << "----";
        QTest::newRow("not answered") << Opt() << Opt("4") << "---g";
    }
    void highlights()
    {
        QFETCH(Opt, user);
        QFETCH(Opt, correct);
        QFETCH(QString, boxes);
        const ExamExplanation e = choice(user, correct);
        QString drawn;
        for (int i = 0; i < 4; ++i) {
            const auto h = rules::optionHighlight(e, i);
            drawn += h == rules::Highlight::Key ? u'g' : h == rules::Highlight::WrongChoice ? u'r' : u'-';
        }
        QCOMPARE(drawn, boxes);
    }

    void shownOptions_data()
    {
        QTest::addColumn<Opt>("b");
        QTest::addColumn<QString>("letters");
        QTest::newRow("B present") << Opt("b") << "ABCD";
        QTest::newRow("B absent") << Opt() << "ACD";
        QTest::newRow("B empty") << Opt("") << "ACD";
        QTest::newRow("B is the text NULL") << Opt("NULL") << "ABCD";
    }
    void shownOptions()
    {
        QFETCH(Opt, b);
        QFETCH(QString, letters);
        ExamExplanation e = choice(Opt("1"), Opt("1"));
        e.answers[1] = b;
        QString drawn;
        for (int i : rules::shownOptions(e))
            drawn += QChar(u'A' + i);
        QCOMPARE(drawn, letters);
    }
    void optionEIsNotShownButNamed()
    {
        ExamExplanation e = choice(Opt("6"), Opt("5"));
        QCOMPARE(rules::shownOptions(e), QList<int>({0, 1, 2, 3}));
        QCOMPARE(rules::correctAnswer(e), QString("E"));
        QCOMPARE(rules::yourAnswer(e), QString("F"));
        const QVariantMap page = rules::solutionPage(e);
        QCOMPARE(page.value("options").toList().size(), 4);
        for (const QVariant &o : page.value("options").toList())
            QCOMPARE(o.toMap().value("highlight").toInt(), int(rules::Highlight::Plain));
    }
    void rangeHasNoOptions()
    {
        const ExamExplanation e = range(Opt("12.5"), Opt("12.5"), Opt("<p>12</p>"), Opt("<b>13</b>"));
        QVERIFY(rules::shownOptions(e).isEmpty());
        QCOMPARE(rules::correctAnswer(e), QString("12 - 13"));
        QCOMPARE(rules::yourAnswer(e), QString("12.5"));
    }

    void answerLines_data()
    {
        QTest::addColumn<bool>("isRange");
        QTest::addColumn<Opt>("user");
        QTest::addColumn<QString>("yours");
        QTest::addColumn<QString>("correct");
        QTest::newRow("choice list") << false << Opt("3, 1") << "C, A"
                                     << "A, C";
        QTest::newRow("choice blank") << false << Opt("") << "Not Answer"
                                      << "A, C";
        QTest::newRow("choice absent") << false << Opt() << "Not Answer"
                                       << "A, C";
        QTest::newRow("range as typed") << true << Opt(" 12.5") << " 12.5"
                                        << "12 - 13";
        QTest::newRow("range absent") << true << Opt() << "Not Answer"
                                      << "12 - 13";
        QTest::newRow("range blank stays blank") << true << Opt("") << ""
                                                 << "12 - 13";
    }
    void answerLines()
    {
        QFETCH(bool, isRange);
        QFETCH(Opt, user);
        QFETCH(QString, yours);
        QFETCH(QString, correct);
        const ExamExplanation e = isRange ? range(user, Opt("12.5")) : choice(user, Opt("1,3"));
        QCOMPARE(rules::yourAnswer(e), yours);
        QCOMPARE(rules::correctAnswer(e), correct);
    }

    void playableVideoUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("playable");
        QTest::newRow("http") << "http://127.0.0.1:8080/files/videos/exam_review.mp4" << true;
        QTest::newRow("https") << "https://media.example.com/v.mp4" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:x" << false;
        QTest::newRow("not a url") << "not a url" << false;
        QTest::newRow("no host") << "http:///v.mp4" << false;
        QTest::newRow("other protocol") << "rtmp://media.example.com/live" << false;
        QTest::newRow("empty") << "" << false;
    }
    void playableVideoUrl()
    {
        QFETCH(QString, url);
        QFETCH(bool, playable);
        QCOMPARE(rules::playableVideoUrl(url), playable);
    }

    void videoIdOf_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id");
        QTest::newRow("watch") << "https://www.youtube.com/watch?v=ZenvaroRev1"
                               << "ZenvaroRev1";
        QTest::newRow("short host") << "https://youtu.be/ZenvaroRev2"
                                    << "ZenvaroRev2";
        QTest::newRow("embed") << "https://www.youtube.com/embed/ZenvaroRev4"
                               << "ZenvaroRev4";
        QTest::newRow("no id") << "https://www.youtube.com/channel"
                               << "";
        QTest::newRow("another host") << "https://example.com/watch?v=ZenvaroRev1"
                                      << "";
    }
    void videoIdOf()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        QCOMPARE(rules::videoIdOf(link), id);
    }
};

QTEST_GUILESS_MAIN(TestResultAnalysisRules)
#include "tst_result_analysis_rules.moc"
