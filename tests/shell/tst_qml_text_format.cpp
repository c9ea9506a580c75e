// Every `Text` of the client's QML names its text format: the automatic one draws mark-up in service
// data (a course tag, a title) as rich text, and an image tag there fetches any address. Service data
// is plain text, or goes through ServiceHtmlText. The check reads the QML sources of app/: a `Text`
// object whose own bindings (not a child's) have no `textFormat` is a fault.
#include "support/test_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The text with comments and the contents of string literals blanked (line breaks kept).
QString codeOnly(const QString &qml)
{
    QString out = qml;
    const qsizetype n = qml.size();
    qsizetype i = 0;
    const auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    while (i < n) {
        if (qml.mid(i, 2) == u"//"_s) {
            qsizetype j = qml.indexOf(u'\n', i);
            j = j < 0 ? n : j;
            blank(i, j);
            i = j;
        } else if (qml.mid(i, 2) == u"/*"_s) {
            qsizetype j = qml.indexOf(u"*/"_s, i + 2);
            j = j < 0 ? n : j + 2;
            blank(i, j);
            i = j;
        } else if (qml[i] == u'"' || qml[i] == u'\'' || qml[i] == u'`') {
            const QChar quote = qml[i];
            qsizetype j = i + 1;
            while (j < n && qml[j] != quote)
                j += qml[j] == u'\\' ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// The lines of the `Text` objects whose own bindings name no `textFormat`.
QList<int> textsWithoutFormat(const QString &qml)
{
    static const QRegularExpression textObject(u"(?<![\\w.])Text\\s*\\{"_s);
    static const QRegularExpression format(u"(^|[\\s;])textFormat\\s*:"_s);
    const QString code = codeOnly(qml);
    QList<int> lines;
    for (auto it = textObject.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString own; // the object's text outside its children's braces
        int depth = 1;
        for (qsizetype j = m.capturedEnd(); j < code.size() && depth > 0; ++j) {
            const QChar c = code[j];
            if (c == u'{')
                ++depth;
            else if (c == u'}')
                --depth;
            else if (depth == 1)
                own += c;
        }
        if (!format.match(own).hasMatch())
            lines << int(code.left(m.capturedStart()).count(u'\n')) + 1;
    }
    return lines;
}

} // namespace

class TestQmlTextFormat : public QObject {
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<QList<int>>("faults");
        QTest::newRow("a bare Text") << u"import QtQuick\nItem {\n    Text { text: model.title }\n}\n"_s
                                     << QList<int>{3};
        QTest::newRow("plain text") << u"Text {\n    text: title\n    textFormat: Text.PlainText\n}\n"_s
                                    << QList<int>{};
        QTest::newRow("on one line") << u"Text { text: title; textFormat: Text.PlainText }"_s << QList<int>{};
        QTest::newRow("a child's format is not its own")
            << u"Text {\n    text: title\n    Item { property int textFormat: 0 }\n}\n"_s << QList<int>{1};
        QTest::newRow("a control's content item")
            << u"Button {\n    contentItem: Text { text: parent.text }\n}\n"_s << QList<int>{2};
        QTest::newRow("nested, the inner one bare")
            << u"Text {\n    textFormat: Text.PlainText\n    Text { }\n}\n"_s << QList<int>{3};
        QTest::newRow("in comments and strings")
            << u"// Text { }\n/* Text {\n} */\nItem { property string s: \"Text { }\" }\n"_s << QList<int>{};
        QTest::newRow("other types and values")
            << u"GradientText { }\nZText { }\nItem { property int f: Text.PlainText; Text.Wrap: 1 }\n"_s
            << QList<int>{};
    }
    void rule()
    {
        QFETCH(QString, qml);
        QFETCH(QList<int>, faults);
        QCOMPARE(textsWithoutFormat(qml), faults);
    }

    void appQmlNamesEveryFormat()
    {
        const QString app = zen::test::sourceDir() + u"/app"_s;
        QStringList faults;
        int files = 0;
        for (QDirIterator it(app, {u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const int line : textsWithoutFormat(QString::fromUtf8(f.readAll())))
                faults << u"%1:%2: a Text without textFormat"_s.arg(path.mid(app.size() - 3)).arg(line);
        }
        QVERIFY(files > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestQmlTextFormat)
#include "tst_qml_text_format.moc"
