/*
 * Turns a report's raw result and explanations into the texts, numbers and flags of the result
 * screen. `figures` serves the summary; `solutionPage` builds one question's page from the
 * verdict, the shown options and the two answer texts. Whether the question is a range or a choice
 * decides how its answers are compared and written. The HTML and answer helpers beneath them keep
 * no state, and absent fields get defaults instead of errors.
 */
#include "result_analysis_rules.h"

#include "features/shared/media/domain/video_hosting_link.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <cmath>

namespace zen::series::result_analysis_rules {

namespace {

const QString RangeAnswer = QStringLiteral("RangeAnswer");

// Option numbers count from 1: "3" is found at position 2 and gives "C". Text outside the list,
// such as "8", comes back unchanged.
QString optionLetter(const QString &number)
{
    static const QStringList numbers{"1", "2", "3", "4", "5", "6", "7"};
    const qsizetype at = numbers.indexOf(number);
    return at < 0 ? number : QString(QChar(char16_t(u'A' + at)));
}

// The set of option numbers of a choice answer: split at "," or "-", trimmed, empty parts dropped.
QSet<QString> optionSet(const QString &answer)
{
    QSet<QString> out;
    // A set ignores order and repeats, so "1,3" and "3 - 1" both give {1, 3}.
    for (const QString &part : answer.split(QRegularExpression(QStringLiteral("[,-]"))))
        if (const QString p = part.trimmed(); !p.isEmpty())
            out.insert(p);
    return out;
}

// The character an entity reference names; only the ones service HTML uses, the rest stay as written.
std::optional<QString> entityText(QStringView name)
{
    if (name.startsWith(u'#')) {
        bool ok = false;
        // Both notations work: "#x41" is read as hexadecimal and "#65" as decimal, and each gives
        // "A".
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                  : name.mid(1).toUInt(&ok, 10);
        // Zero, surrogates and numbers beyond the Unicode range name no character, so the
        // reference stays as written.
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return std::nullopt;
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    static const QHash<QString, QString> named{
        {"lt", "<"},          {"gt", ">"},          {"amp", "&"},         {"quot", "\""},       {"apos", "'"},
        {"nbsp", "\u00A0"},   {"ndash", "\u2013"},  {"mdash", "\u2014"},  {"hellip", "\u2026"}, {"times", "\u00D7"},
        {"divide", "\u00F7"}, {"deg", "\u00B0"},    {"plusmn", "\u00B1"}, {"rsquo", "\u2019"},  {"lsquo", "\u2018"},
        {"rdquo", "\u201D"},  {"ldquo", "\u201C"},  {"copy", "\u00A9"},   {"reg", "\u00AE"},    {"minus", "\u2212"},
        {"le", "\u2264"},     {"ge", "\u2265"},     {"ne", "\u2260"},     {"radic", "\u221A"},  {"pi", "\u03C0"},
        {"frac12", "\u00BD"}, {"frac14", "\u00BC"}, {"frac34", "\u00BE"}, {"sup2", "\u00B2"},   {"sup3", "\u00B3"},
        {"rarr", "\u2192"},   {"larr", "\u2190"},   {"bull", "\u2022"},   {"middot", "\u00B7"}, {"infin", "\u221E"},
    };
    // The lookup is case-sensitive: "lt" is known, "LT" is not.
    const auto it = named.find(name.toString());
    if (it == named.end())
        return std::nullopt;
    return *it;
}

QString decodeEntities(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            const qsizetype end = text.indexOf(u';', i + 1);
            // The name must have 1 to 11 characters. A longer stretch up to the next ";" is taken
            // as ordinary text that happens to hold an "&".
            if (end > i + 1 && end - i <= 12) {
                if (const auto decoded = entityText(text.mid(i + 1, end - i - 1))) {
                    out += *decoded;
                    // Lands on the ";" and the loop steps past it. Decoded text is not scanned
                    // again, so "&amp;lt;" becomes "&lt;" and not "<".
                    i = end;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

} // namespace

// The marks lose their fraction towards zero: "7.75" of 10 gives "7/10", and "-1.5" of 10 gives
// "-1/10".
QString scoreText(const std::optional<QString> &obtainMarks, std::optional<qint64> totalMarks)
{
    qint64 whole = 0;
    if (obtainMarks) {
        bool ok = false;
        const double value = obtainMarks->trimmed().toDouble(&ok);
        // The bound keeps the cast within qint64; absent, unreadable or larger marks count as 0.
        if (ok && std::isfinite(value) && std::fabs(value) < 9.0e15)
            whole = static_cast<qint64>(std::trunc(value));
    }
    return QString::number(whole) + QLatin1Char('/') + QString::number(totalMarks.value_or(0));
}

QVariantMap figures(const std::optional<Result> &result)
{
    const Result r = result.value_or(Result{});
    const auto text = [](const std::optional<QString> &v) { return v.value_or(QStringLiteral("0")); };
    const qint64 questions = r.totalQuestion.value_or(0);
    // Derived, not sent: 20 questions with 15 attempted leave 5.
    const qint64 notAnswered = questions - r.attempedQuestion.value_or(0);
    // The counts are given twice, as text for display and as doubles, which QML takes as plain
    // numbers.
    return {
        {QStringLiteral("correct"), QString::number(r.correctAnswer.value_or(0))},
        {QStringLiteral("wrong"), QString::number(r.wrongAnswer.value_or(0))},
        {QStringLiteral("notAnswered"), QString::number(notAnswered)},
        {QStringLiteral("score"), scoreText(r.obtainMarks, r.totalMarks)},
        {QStringLiteral("rank"), text(r.userRank)},
        {QStringLiteral("candidates"), text(r.totalUser)},
        {QStringLiteral("topper"), text(r.maxMarks)},
        {QStringLiteral("questions"), double(questions)},
        {QStringLiteral("notAnsweredCount"), double(notAnswered)},
        {QStringLiteral("correctCount"), double(r.correctAnswer.value_or(0))},
        {QStringLiteral("wrongCount"), double(r.wrongAnswer.value_or(0))},
    };
}

// Rewrites option numbers as letters and keeps the kind of separator: "1-3" gives "A-C", "1,3"
// gives "A, C" and "2" gives "B".
QString mapAnswer(const std::optional<QString> &answer)
{
    if (!answer)
        return QString();
    const QString trimmed = answer->trimmed();
    const auto joined = [](const QString &text, QChar at, const QString &glue) {
        QStringList parts;
        for (const QString &part : text.split(at))
            parts.append(optionLetter(part.trimmed()));
        return parts.join(glue);
    };
    // The dash is tested first, so a text holding both separators is split at the dashes only.
    if (trimmed.contains(u'-'))
        return joined(trimmed, u'-', QStringLiteral("-"));
    if (trimmed.contains(u','))
        return joined(trimmed, u',', QStringLiteral(", "));
    return optionLetter(trimmed);
}

// Copies the text between tags and skips the tags. Entities are decoded piece by piece after the
// tags are found, so "&lt;b&gt;" ends up as the visible text "<b>" and is not dropped as a tag.
QString parseHtmlString(const std::optional<QString> &html)
{
    if (!html)
        return QString();
    const QString &s = *html;
    QString text;
    qsizetype i = 0;
    // Start of the text not yet copied; `flush` takes everything from here up to the next tag.
    qsizetype run = 0;
    const auto flush = [&](qsizetype end) { text += decodeEntities(QStringView(s).mid(run, end - run)); };
    while (i < s.size()) {
        if (s[i] != u'<') {
            ++i;
            continue;
        }
        // A "<" that opens no tag ("a < b") is text, as a browser reads it.
        const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
        if (!(next.isLetter() || next == u'/' || next == u'!' || next == u'?')) {
            ++i;
            continue;
        }
        flush(i);
        qsizetype end;
        // A comment may contain ">", so it ends only at "-->". One that is never closed swallows
        // the rest of the text.
        if (QStringView(s).mid(i).startsWith(u"<!--")) {
            end = s.indexOf(QStringLiteral("-->"), i + 4);
            end = end < 0 ? s.size() : end + 3;
        } else {
            end = s.indexOf(u'>', i + 1);
            end = end < 0 ? s.size() : end + 1;
        }
        // The text of these elements is not the document's text.
        const QString tag = s.mid(i + 1, end - i - 1).section(QRegularExpression(QStringLiteral("[\\s/>]")), 0, 0);
        // A closing tag yields an empty name here, because its "/" is a separator, so it is
        // skipped as an ordinary tag.
        if (tag.compare(QLatin1String("head"), Qt::CaseInsensitive) == 0 ||
            tag.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0) {
            // The search starts behind the opening tag and ignores case: "<title>Q1</TITLE>Text"
            // leaves "Text". Without a closing tag the rest is dropped.
            const qsizetype close = s.indexOf(
                QRegularExpression(QStringLiteral("</%1\\s*>").arg(tag), QRegularExpression::CaseInsensitiveOption),
                end);
            end = close < 0 ? s.size() : s.indexOf(u'>', close) + 1;
        }
        i = end;
        run = end;
    }
    // The text behind the last tag has no tag after it to trigger the copy.
    flush(s.size());
    return text.trimmed();
}

// The match is exact; a question of another type is handled as a choice question.
bool isRange(const ExamExplanation &e)
{
    return e.questiontype == RangeAnswer;
}

// A range answer must equal the key character for character. A choice answer is compared as a set,
// so "3,1" is correct for the key "1,3".
Verdict verdict(const ExamExplanation &e)
{
    if (!e.useranswer)
        return Verdict::NotAnswered;
    const QString correct = e.correctanswer.value_or(QString());
    if (isRange(e))
        return *e.useranswer == correct ? Verdict::Correct : Verdict::Wrong;
    return optionSet(*e.useranswer) == optionSet(correct) ? Verdict::Correct : Verdict::Wrong;
}

// `option` counts from 0 while the answers count from 1. With key "2" and answer "3", option 1 is
// the key and option 2 the wrong choice.
Highlight optionHighlight(const ExamExplanation &e, int option)
{
    const QString number = QString::number(option + 1);
    // Tested before the student's answer, so a correct choice is marked as the key.
    if (e.correctanswer == number)
        return Highlight::Key;
    if (e.useranswer == number)
        return Highlight::WrongChoice;
    return Highlight::Plain;
}

QList<int> shownOptions(const ExamExplanation &e)
{
    if (isRange(e))
        return {};
    // The first option is listed even when it is empty; the others need text. Original positions
    // are kept: with the third one empty the list is {0, 1, 3}, and the last is still lettered
    // "D".
    QList<int> out{0};
    for (int i = 1; i < 4; ++i)
        if (e.answers[i] && !e.answers[i]->isEmpty())
            out.append(i);
    return out;
}

QString yourAnswer(const ExamExplanation &e)
{
    const QString none = QStringLiteral("Not Answer");
    // A range answer is shown as given, since `mapAnswer` would turn "1-3" into "A-C".
    if (isRange(e))
        return e.useranswer.value_or(none);
    return e.useranswer && !e.useranswer->isEmpty() ? mapAnswer(e.useranswer) : none;
}

QString correctAnswer(const ExamExplanation &e)
{
    // For a range the first two answer fields hold the bounds: "10" and "20" give "10 - 20".
    if (isRange(e))
        return parseHtmlString(e.answers[0]) + QStringLiteral(" - ") + parseHtmlString(e.answers[1]);
    return mapAnswer(e.correctanswer);
}

// The enums travel as int for QML to compare. Question and options keep their HTML, unlike the
// bounds of a range, which are reduced to text.
QVariantMap solutionPage(const ExamExplanation &e)
{
    QVariantList options;
    for (int i : shownOptions(e))
        options.append(QVariantMap{{QStringLiteral("letter"), QString(QChar(u'A' + i))},
                                   {QStringLiteral("html"), e.answers[i].value_or(QString())},
                                   {QStringLiteral("highlight"), int(optionHighlight(e, i))}});
    return {{QStringLiteral("question"), e.question.value_or(QString())},
            {QStringLiteral("verdict"), int(verdict(e))},
            {QStringLiteral("options"), options},
            {QStringLiteral("yourAnswer"), yourAnswer(e)},
            {QStringLiteral("correctAnswer"), correctAnswer(e)}};
}

bool playableVideoUrl(const QString &url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    // A link without a scheme counts as relative and is refused, as is one without a host.
    if (!u.isValid() || u.isRelative() || u.host().isEmpty())
        return false;
    const QString scheme = u.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// Empty when no id can be read from the link.
QString videoIdOf(const QString &link)
{
    return media::VideoHostingLink::videoIdFromLink(link).value_or(QString());
}

} // namespace zen::series::result_analysis_rules

// QML compares the page's numbers with the singleton's enums: both lists stay in step.
static_assert(int(zen::series::ResultAnalysisRulesQml::Verdict::NotAnswered) ==
              int(zen::series::result_analysis_rules::Verdict::NotAnswered));
static_assert(int(zen::series::ResultAnalysisRulesQml::Highlight::WrongChoice) ==
              int(zen::series::result_analysis_rules::Highlight::WrongChoice));
