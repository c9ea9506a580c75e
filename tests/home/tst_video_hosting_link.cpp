// The video-hosting links: every link form the dashboard's slides may carry, the links that must
// give no id, and the shared id check.
#include "features/shared/media/domain/video_hosting_link.h"

#include <QTest>

using namespace zen::media;

namespace {
// Eleven characters, one of each kind an id may hold: capital, small letter, digit, underscore and
// hyphen. Id.left(10) drops the final P, and that single missing character is what the "10
// characters" rows turn on.
const QString Id = QStringLiteral("Ab3_-x9Zq0P");
}

// Qt Test pairs each test slot with the slot of the same name plus _data and runs it once per row,
// so a new link form or id case needs only a new row.
class TestVideoHostingLink : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void videoIdFromLink_data()
    {
        // Cells are streamed in the order the columns are declared. The + binds tighter than <<,
        // so a link is put together before it is streamed, and a plain literal cell is stored as a
        // QString, which matches these columns.
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("id"); // empty: none

        // Watch pages.
        QTest::newRow("watch, www") << "https://www.youtube.com/watch?v=" + Id << Id;
        QTest::newRow("watch, bare host") << "https://youtube.com/watch?v=" + Id << Id;
        QTest::newRow("watch, mobile") << "https://m.youtube.com/watch?v=" + Id << Id;
        QTest::newRow("watch, plain http") << "http://www.youtube.com/watch?v=" + Id << Id;
        QTest::newRow("watch, start time after the id") << "https://www.youtube.com/watch?v=" + Id + "&t=10" << Id;
        // The id is found by its key, not by its place right after the question mark.
        QTest::newRow("watch, another key first") << "https://www.youtube.com/watch?feature=share&v=" + Id << Id;
        QTest::newRow("watch, fragment") << "https://www.youtube.com/watch?v=" + Id + "#t=30" << Id;
        QTest::newRow("watch, host in capitals") << "https://WWW.YouTube.COM/watch?v=" + Id << Id;
        // Blanks and line ends around the link are dropped before it is read. The id check further
        // down does no such trimming.
        QTest::newRow("watch, blanks around") << "  https://www.youtube.com/watch?v=" + Id + " \n" << Id;
        // Thirteen id characters in a row still give an id: the first eleven are taken and XY is
        // left out.
        QTest::newRow("watch, more than 11 id characters") << "https://www.youtube.com/watch?v=" + Id + "XY" << Id;
        QTest::newRow("watch, 10 characters") << "https://www.youtube.com/watch?v=" + Id.left(10) << "";
        // The plus is the tenth character, so only nine id characters stand before it and no id
        // results. Dropping the plus or reading past it would wrongly turn this into an answer.
        QTest::newRow("watch, a plus in the id") << "https://www.youtube.com/watch?v=Ab3_-x9Zq+P"
                                                 << "";
        // The same id with its plus written as %2B. Decoded or not, the run of id characters ends
        // after nine.
        QTest::newRow("watch, encoded plus in the id") << "https://www.youtube.com/watch?v=Ab3_-x9Zq%2BP"
                                                       << "";
        // The value of list is long enough to yield eleven id characters, so this row fails if any
        // key other than v is read.
        QTest::newRow("watch, no v") << "https://www.youtube.com/watch?list=PL12345678901"
                                     << "";
        QTest::newRow("watch, empty v") << "https://www.youtube.com/watch?v="
                                        << "";
        QTest::newRow("watch, path in capitals") << "https://www.youtube.com/Watch?v=" + Id << "";
        QTest::newRow("watch, id in the path") << "https://www.youtube.com/watch/" + Id << "";

        // Embedded players.
        QTest::newRow("embed, www") << "https://www.youtube.com/embed/" + Id << Id;
        QTest::newRow("embed, mobile") << "https://m.youtube.com/embed/" + Id << Id;
        QTest::newRow("embed, with a query") << "https://youtube.com/embed/" + Id + "?start=5&autoplay=1" << Id;
        QTest::newRow("embed, no-cookie domain") << "https://www.youtube-nocookie.com/embed/" + Id << Id;
        QTest::newRow("embed, bare no-cookie domain") << "https://youtube-nocookie.com/embed/" + Id << Id;
        QTest::newRow("embed, no id") << "https://www.youtube.com/embed/"
                                      << "";
        QTest::newRow("embed, short id") << "https://www.youtube.com/embed/abc"
                                         << "";
        // The no-cookie domain counts for embedded players only; the same host with a watch path
        // gives nothing.
        QTest::newRow("no-cookie domain, watch page") << "https://www.youtube-nocookie.com/watch?v=" + Id << "";

        // Shorts, live, old player path.
        QTest::newRow("shorts") << "https://www.youtube.com/shorts/" + Id << Id;
        QTest::newRow("shorts, mobile, shared") << "https://m.youtube.com/shorts/" + Id + "?feature=share" << Id;
        QTest::newRow("live") << "https://youtube.com/live/" + Id << Id;
        QTest::newRow("live, www, with a query") << "https://www.youtube.com/live/" + Id + "?si=x1" << Id;
        QTest::newRow("old player path") << "https://www.youtube.com/v/" + Id << Id;
        // There is no question mark here, so "&hl=en" belongs to the path itself. The id must end
        // at the ampersand, not at the end of the path segment.
        QTest::newRow("old player path, options after") << "https://www.youtube.com/v/" + Id + "&hl=en" << Id;
        QTest::newRow("shorts, 10 characters") << "https://www.youtube.com/shorts/" + Id.left(10) << "";

        // Short links.
        QTest::newRow("short link") << "https://youtu.be/" + Id << Id;
        QTest::newRow("short link, plain http") << "http://youtu.be/" + Id << Id;
        QTest::newRow("short link, share key") << "https://youtu.be/" + Id + "?si=Zx81" << Id;
        // As with the old player path, the ampersand follows the id directly and has to end it.
        QTest::newRow("short link, start time") << "https://youtu.be/" + Id + "&t=10" << Id;
        QTest::newRow("short link, no id") << "https://youtu.be/"
                                           << "";
        QTest::newRow("short link, www") << "https://www.youtu.be/" + Id << "";

        // Everything else.
        QTest::newRow("no link") << ""
                                 << "";
        QTest::newRow("a word") << "word"
                                << "";
        // An id alone is not a link, although isVideoId accepts the very same text.
        QTest::newRow("a bare id") << Id << "";
        QTest::newRow("no scheme") << "youtube.com/watch?v=" + Id << "";
        QTest::newRow("another scheme") << "ftp://youtube.com/watch?v=" + Id << "";
        QTest::newRow("another site, same path") << "https://example.com/watch?v=" + Id << "";
        // A host test that only looked at the ending "youtube.com" would let this one through.
        QTest::newRow("another site ending alike") << "https://notyoutube.com/watch?v=" + Id << "";
        // The opposite trap: here a test on the beginning of the host would match.
        QTest::newRow("the host as a sub-domain") << "https://youtube.com.example.net/watch?v=" + Id << "";
        // Sub-domains are not accepted in general; of those tried here, www and m pass on
        // youtube.com and music does not.
        QTest::newRow("music sub-site") << "https://music.youtube.com/watch?v=" + Id << "";
        // The last path segment begins with eleven id characters, so it is the "channel" part
        // before it that has to rule the link out.
        QTest::newRow("a channel page") << "https://www.youtube.com/channel/UC1234567890"
                                        << "";
        QTest::newRow("an ordinary web page") << "https://example.com/open-day"
                                              << "";
    }
    void videoIdFromLink()
    {
        QFETCH(QString, link);
        QFETCH(QString, id);
        // A missing id becomes a null QString, which compares equal to the empty text in the rows
        // that expect none.
        QCOMPARE(VideoHostingLink::videoIdFromLink(link).value_or(QString()), id);
    }

    void idCheck_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("leading"); // empty: none
        QTest::addColumn<bool>("exact");
        // The two answers differ on purpose: leading is the id a text starts with, exact says
        // whether the text is that id and nothing more. Text after a full id therefore keeps
        // leading and clears exact.
        QTest::newRow("an id") << Id << Id << true;
        QTest::newRow("only id characters") << "aZ09_-aZ09_"
                                            << "aZ09_-aZ09_" << true;
        QTest::newRow("start time after it") << Id + "&t=10" << Id << false;
        QTest::newRow("a path after it") << Id + "/more" << Id << false;
        QTest::newRow("more id characters after it") << Id + "Q" << Id << false;
        // The character 0xE9 is a letter in Unicode but not an id character, so it ends the id
        // like any other sign.
        QTest::newRow("another letter after it") << Id + QChar(0xE9) << Id << false;
        QTest::newRow("10 characters") << Id.left(10) << "" << false;
        QTest::newRow("a plus") << "Ab3_-x9Zq+P"
                                << "" << false;
        QTest::newRow("a dot") << "Ab3_-x9Zq.P"
                               << "" << false;
        // The blank brings the text to eleven characters, so a check on length alone would pass
        // it. Nothing is trimmed here.
        QTest::newRow("a blank first") << " " + Id.left(10) << "" << false;
        // Again eleven characters long, with the foreign letter in tenth place; a check built on
        // Unicode letters instead of ASCII ones would accept it.
        QTest::newRow("a letter outside ASCII") << "Ab3_-x9Zq" + QString(QChar(0xE9)) + "P"
                                                << "" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    void idCheck()
    {
        QFETCH(QString, text);
        QFETCH(QString, leading);
        QFETCH(bool, exact);
        QCOMPARE(VideoHostingLink::leadingVideoId(text).value_or(QString()), leading);
        QCOMPARE(VideoHostingLink::isVideoId(text), exact);
    }
};

// Runs the class under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestVideoHostingLink)
#include "tst_video_hosting_link.moc"
