// Service HTML: what the sanitizer keeps and takes out (pictures, links, styles, scripts, the tricks
// of quoting, case, references and white space), how pictures are kept inside the column, and the
// launcher's allow-list with a refused address counted as a failed launch.
#include "core/util/service_html.h"
#include "core/util/url_launcher.h"

#include <QTest>

using namespace zen;
using namespace Qt::StringLiterals;

namespace {

// Records what would reach the desktop instead of opening it; the allow-list is the real one.
class RecordingLauncher : public UrlLauncher {
public:
    // The answer openUrl gives to its caller; setting it to false plays a desktop that fails to
    // open the address.
    bool desktopOpens = true;
    QList<QUrl> opened;

protected:
    // The base class calls this once it has accepted an address, so an entry in opened shows that
    // the address got past the allow-list, in the form the desktop would receive.
    bool openUrl(const QUrl &url) override
    {
        opened << url;
        return desktopOpens;
    }
};

} // namespace

class TestServiceHtml : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sanitize_data();
    void sanitize();
    void picturesWithoutAWidth_data();
    void picturesWithoutAWidth();
    void launcher_data();
    void launcher();
};

// Each row gives the markup, the column width in pixels and the exact output. The raw strings use
// the delimiter h because many samples contain a bracket followed by a quote, which would end a
// plain raw string early. QTest turns the char literals into QString for the QString columns.
void TestServiceHtml::sanitize_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<qreal>("maxWidth");
    QTest::addColumn<QString>("expected");

    // Pictures.
    QTest::newRow("https picture inside the column keeps its size")
        << R"h(<p>A <img src="https://img.test/a.png" width="100" height="50"></p>)h" << 400.0
        << R"h(<p>A <img src="https://img.test/a.png" width="100" height="50"></p>)h";
    // Both sides shrink by the same factor: 150 / 300 is one half, so the height goes from 200 to
    // 100.
    QTest::newRow("http picture wider than the column is scaled down")
        << R"h(<img src="http://img.test/a.png" width="300" height="200">)h" << 150.0
        << R"h(<img src="http://img.test/a.png" width="150" height="100">)h";
    // No height is made up when only the width is given; writing one would fix a shape the markup
    // never stated.
    QTest::newRow("width only: the height follows the picture")
        << R"h(<img src="https://img.test/a.png" width="900">)h" << 300.0
        << R"h(<img src="https://img.test/a.png" width="300">)h";
    // Names, scheme and host come out in lower case, but the path keeps its case because A.PNG and
    // a.png can be different files on a server.
    QTest::newRow("upper-case tag, attributes and scheme")
        << R"h(<IMG SRC="HTTPS://IMG.TEST/A.PNG" WIDTH=40>)h" << 300.0
        << R"h(<img src="https://img.test/A.PNG" width="40">)h";
    // White space around the address is trimmed, and a line break within it is removed rather than
    // encoded. A plain space inside an address is treated otherwise, see the link row with %20.
    QTest::newRow("src with white space and line breaks")
        << "<img src=\"\n  https://img.test/a\n.png \t\" width=\"10\">" << 300.0
        << R"h(<img src="https://img.test/a.png" width="10">)h";
    QTest::newRow("single-quoted and unquoted values")
        << R"h(<img src='https://img.test/q.png' width=20 height='10'>)h" << 300.0
        << R"h(<img src="https://img.test/q.png" width="20" height="10">)h";
    // Both spellings of the ampersand decode to the same character and are written as &amp;.
    // Without the decoding, a second pass would escape the reference again.
    QTest::newRow("references in src are decoded, then written again")
        << R"h(<img src="https://img.test/a.png?x=1&amp;y=2&#38;z=3" width="5">)h" << 300.0
        << R"h(<img src="https://img.test/a.png?x=1&amp;y=2&amp;z=3" width="5">)h";
    // The style's 600 by 300 replaces the attribute's 10 and is then halved to fit 300. Only the
    // resulting numbers are written; the style itself, float included, does not survive on a
    // picture.
    QTest::newRow("size in the style wins, and is kept in the column")
        << R"h(<img src="https://img.test/a.png" width="10" style="width: 600px; height:300px; float: left">)h" << 300.0
        << R"h(<img src="https://img.test/a.png" width="300" height="150">)h";
    // 50% of a 300 pixel column is written as 150, a plain number, so a second pass does not take
    // the share again.
    QTest::newRow("a share of the column") << R"h(<img src="https://img.test/a.png" width="50%">)h" << 300.0
                                           << R"h(<img src="https://img.test/a.png" width="150">)h";
    QTest::newRow("srcset is dropped")
        << R"h(<img srcset="file:///etc/a.png 2x" src="https://img.test/a.png" width="8">)h" << 300.0
        << R"h(<img src="https://img.test/a.png" width="8">)h";
    QTest::newRow("srcset alone is no picture") << R"h(a<img srcset="https://img.test/a.png 2x">b)h" << 300.0 << "ab";
    // With a column width of 0 there is nothing to scale to, so the picture is left out. It is not
    // reported as unsized either, since its width is known.
    QTest::newRow("no column yet: no picture") << R"h(a<img src="https://img.test/a.png" width="8">b)h" << 0.0 << "ab";
    // In this group of refused pictures the width is always given, so the address alone decides.
    // The tag goes and the text on both sides closes up.
    QTest::newRow("file picture") << R"h(<p>x<img src="file:///etc/passwd" width="5">y</p>)h" << 300.0 << "<p>xy</p>";
    QTest::newRow("data picture") << R"h(x<img src="data:image/png;base64,iVBORw0KGgo=" width="5">y)h" << 300.0 << "xy";
    QTest::newRow("resource picture") << R"h(x<img src="qrc:/assets/logo/logo.webp" width="5">y)h" << 300.0 << "xy";
    QTest::newRow("script picture") << R"h(x<img src="javascript:alert(1)" width="5">y)h" << 300.0 << "xy";
    QTest::newRow("image provider picture") << R"h(x<img src="image://icons/a" width="5">y)h" << 300.0 << "xy";
    // An address without a scheme is refused, not completed: the sanitizer is given no base
    // address to resolve it against.
    QTest::newRow("relative picture") << R"h(x<img src="/images/a.png" width="5">y)h" << 300.0 << "xy";
    QTest::newRow("scheme-relative picture") << R"h(x<img src="//img.test/a.png" width="5">y)h" << 300.0 << "xy";
    QTest::newRow("picture without a host") << R"h(x<img src="https:///a.png" width="5">y)h" << 300.0 << "xy";
    // The references spell the letters f and i, so the scheme reads file once decoded. The scheme
    // check therefore has to come after the decoding.
    QTest::newRow("scheme written with references")
        << R"h(x<img src="&#102;&#x69;le:///etc/passwd" width="5">y)h" << 300.0 << "xy";
    // The double quote and the > sit inside a single-quoted value and end neither the value nor
    // the tag. If they did, the second img would be read as a tag of its own.
    QTest::newRow("quote inside another quote is no way out")
        << R"h(<img src="https://img.test/a.png" alt='"><img src=file:///etc/passwd>' width="3">)h" << 300.0
        << R"h(<img src="https://img.test/a.png" width="3">)h";

    // Links.
    QTest::newRow("https link") << R"h(<a href="https://zen.test/more?a=1&amp;b=2">More</a>)h" << 300.0
                                << R"h(<a href="https://zen.test/more?a=1&amp;b=2">More</a>)h";
    QTest::newRow("http link") << R"h(<a href=http://zen.test/>More</a>)h" << 300.0
                               << R"h(<a href="http://zen.test/">More</a>)h";
    QTest::newRow("mailto link") << R"h(<a href="mailto:help@zen.test">Mail</a>)h" << 300.0
                                 << R"h(<a href="mailto:help@zen.test">Mail</a>)h";
    QTest::newRow("tel link") << R"h(<a href="tel:+911234567890">Call</a>)h" << 300.0
                              << R"h(<a href="tel:+911234567890">Call</a>)h";
    QTest::newRow("space in an address is encoded")
        << R"h(<a href=" https://zen.test/a b ">A</a>)h" << 300.0 << R"h(<a href="https://zen.test/a%20b">A</a>)h";
    // A refused link loses its href but keeps its a tag and its text, so the end tag still has a
    // partner and the reader loses no words.
    QTest::newRow("script link") << R"h(<a href="javascript:alert(1)">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("upper-case script link") << R"h(<a href="JavaScript:alert(1)">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("script link behind white space")
        << "<a href=\"  \n javascript:alert(1)\">X</a>" << 300.0 << "<a>X</a>";
    // The tab appears only after the reference is decoded, in the middle of the scheme. Looking
    // for white space in the raw markup would not find it.
    QTest::newRow("script link split by a tab reference")
        << R"h(<a href="java&#x09;script:alert(1)">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("script link with a named colon")
        << R"h(<a href="javascript&colon;alert(1)">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("file link") << R"h(<a href="file:///etc/passwd">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("data link") << R"h(<a href="data:text/html,<b>x</b>">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("custom scheme link") << R"h(<a href="zenvaro://open/course">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("relative link") << R"h(<a href="courses/4">X</a>)h" << 300.0 << "<a>X</a>";
    QTest::newRow("fragment link") << R"h(<a href="#top">X</a>)h" << 300.0 << "<a>X</a>";
    // For a repeated attribute the first one is decisive even when its address is refused: Y ends
    // up with no href, and the acceptable second one is not used in its place.
    QTest::newRow("the first of two hrefs counts")
        << R"h(<a href="https://ok.test/" HREF="javascript:alert(1)">X</a><a href="javascript:alert(1)" href="https://ok.test/">Y</a>)h"
        << 300.0 << R"h(<a href="https://ok.test/">X</a><a>Y</a>)h";
    QTest::newRow("a quoted > does not end the tag")
        << R"h(<a title="x>y" href="https://a.test/">T</a>)h" << 300.0 << R"h(<a href="https://a.test/">T</a>)h";
    QTest::newRow("a picture inside a link")
        << R"h(<a href="https://a.test/"><img src="https://img.test/a.png" width="4"></a>)h" << 300.0
        << R"h(<a href="https://a.test/"><img src="https://img.test/a.png" width="4"></a>)h";

    // Styles and background pictures.
    QTest::newRow("plain style kept") << R"h(<span style="COLOR: red;font-weight:bold">S</span>)h" << 300.0
                                      << R"h(<span style="color: red; font-weight: bold">S</span>)h";
    // A declaration with a refused address is dropped whole, and when no declaration is left the
    // style attribute is not written at all.
    QTest::newRow("file background in a style")
        << R"h(<p style="background:url(file:///etc/passwd)">S</p>)h" << 300.0 << "<p>S</p>";
    // The address is put in double quotes, which must be written as &quot; because the attribute
    // value is itself in double quotes.
    QTest::newRow("https background in a style")
        << R"h(<p style="background-image: url('https://img.test/bg.png')">S</p>)h" << 300.0
        << R"h(<p style="background-image: url(&quot;https://img.test/bg.png&quot;)">S</p>)h";
    // Declarations are judged one by one: the colour stays although its neighbour goes. The
    // function name is matched in any case.
    QTest::newRow("data background beside a colour")
        << R"h(<p style="color: #336699; background-image: URL(data:image/png;base64,AAAA)">S</p>)h" << 300.0
        << R"h(<p style="color: #336699">S</p>)h";
    // In CSS a backslash before r stands for the letter r, so this spells url. The raw string
    // passes the backslash on unchanged.
    QTest::newRow("escaped url in a style")
        << R"h(<p style="background:u\rl(file:///x)">S</p>)h" << 300.0 << "<p>S</p>";
    // The result is the same whether the comment is removed or read as part of the address:
    // neither form has an http or https scheme.
    QTest::newRow("comment in a url") << R"h(<p style="background-image:url(/*x*/file:///x)">S</p>)h" << 300.0
                                      << "<p>S</p>";
    // The property name counts as well as the address: border-image goes although its https
    // address would do for a background. Unlike a repeated attribute, a dropped first color does
    // not block the later one, so rgb(1, 2, 3) is kept.
    QTest::newRow("unknown properties and functions")
        << R"h(<span style="behavior:url(x.htc); color: expression(alert(1)); border-image: url(https://img.test/b.png); color: rgb(1, 2, 3)">S</span>)h"
        << 300.0 << R"h(<span style="color: rgb(1, 2, 3)">S</span>)h";
    QTest::newRow("background attributes")
        << R"h(<table background="file:///x"><tr><td background="https://img.test/c.png" bgcolor="#eeeeee">C</td></tr></table>)h"
        << 300.0 << R"h(<table><tr><td background="https://img.test/c.png" bgcolor="#eeeeee">C</td></tr></table>)h";
    QTest::newRow("font attributes")
        << R"h(<font color="red" face="Arial, sans-serif" size="+1" onclick="x()">F</font>)h" << 300.0
        << R"h(<font color="red" face="Arial, sans-serif" size="+1">F</font>)h";

    // Elements dropped with their content, and the rest of the markup.
    QTest::newRow("script") << R"h(<p>a</p><script>document.write('<img src=x>')</script><p>b</p>)h" << 300.0
                            << "<p>a</p><p>b</p>";
    // Inside a script, the </b of the comparison is text and not an end tag. The content runs on
    // to the script's own end tag, matched in any case and with a space before the >.
    QTest::newRow("upper-case script with a spaced end tag")
        << "<SCRIPT type=text/javascript>if (a </b) x()</SCRIPT >c" << 300.0 << "c";
    QTest::newRow("style sheet") << "<style>p { background: url(file:///etc/passwd) }</style><p>P</p>" << 300.0
                                 << "<p>P</p>";
    // Here the inner text goes too, whereas unknown tags such as section lose only the tags and
    // keep their text.
    QTest::newRow("embedded page") << R"h(a<iframe src="file:///etc/passwd">inner</iframe>b)h" << 300.0 << "ab";
    QTest::newRow("embedded object") << R"h(a<object data="file:///x"><param name="x" value="y">fallback</object>b)h"
                                     << 300.0 << "ab";
    // The head disappears with its title, but html and body are only unwrapped, otherwise a whole
    // page sent as content would come out empty.
    QTest::newRow("head and body") << "<html><head><title>T</title><link rel=stylesheet href=file:///x.css></head>"
                                      "<body background=\"file:///x\"><p>B</p></body></html>"
                                   << 300.0 << "<p>B</p>";
    QTest::newRow("event handlers") << R"h(<p onclick="alert(1)" align=CENTER>P</p>)h" << 300.0
                                    << R"h(<p align="center">P</p>)h";
    QTest::newRow("unknown tags keep their text") << "<section><article>Text</article></section>" << 300.0 << "Text";
    // In HTML <!--> and <!---> are complete, empty comments. If the first one opened a comment, it
    // would run to the end of the second and swallow the c.
    QTest::newRow("comments") << R"h(a<!-- <img src="file:///x"> -->b<!-->c<!--->d)h" << 300.0 << "abcd";
    // A comment that is never closed takes the rest of the text with it.
    QTest::newRow("unclosed comment") << "a<!-- b <p>" << 300.0 << "a";
    QTest::newRow("doctype") << "<!DOCTYPE html><p>x</p>" << 300.0 << "<p>x</p>";
    QTest::newRow("stray markup characters") << "a < b & c > d" << 300.0 << "a &lt; b &amp; c &gt; d";
    // A named reference stays as it is written, a numeric one becomes its character, and number 0
    // becomes the replacement character U+FFFD. &lt; has to stay escaped, or the text would turn
    // into a tag.
    QTest::newRow("references in text") << "&copy; &#169; &lt;b&gt; &#0;" << 300.0
                                        << QString(u"&copy; \u00a9 &lt;b&gt; \ufffd"_s);
    // A tag without its closing > is dropped, even with a good address. The open p is left open,
    // as the sanitizer adds no end tag here.
    QTest::newRow("a tag cut off by the end")
        << R"h(<p>ok<img src="https://img.test/a.png" width="4")h" << 300.0 << "<p>ok";
    QTest::newRow("formatting kept")
        << "<h3>Title</h3><ul><li><b>one</b></li><li><i>two</i><br/></li></ul><table border=1><tr><td "
           "colspan=2>c</td></tr></table>"
        << 300.0
        << R"h(<h3>Title</h3><ul><li><b>one</b></li><li><i>two</i><br></li></ul><table border="1"><tr><td colspan="2">c</td></tr></table>)h";
}

void TestServiceHtml::sanitize()
{
    QFETCH(QString, html);
    QFETCH(qreal, maxWidth);
    QFETCH(QString, expected);
    const ServiceHtml::Result result = ServiceHtml::sanitize(html, maxWidth);
    QCOMPARE(result.html, expected);
    // Every picture accepted in this table has a width in its attributes or its style, so none may
    // be reported as waiting for its size. A row without one belongs in
    // picturesWithoutAWidth_data.
    QVERIFY(result.unsized.isEmpty());
    // What it writes reads back the same: nothing in it is left for another pass to change.
    QCOMPARE(ServiceHtml::sanitize(result.html, maxWidth).html, result.html);
}

// The known column decides whether the size map gets an entry. QSize() with known set is an entry
// holding an invalid size, which is a different case from having no entry.
void TestServiceHtml::picturesWithoutAWidth_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QSize>("natural"); // the size learned; not given when (0, 0)
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("waits");

    const QString picture = u"<p>a<img src=\"https://img.test/n.png\">b</p>"_s;
    QTest::newRow("size not known yet") << picture << QSize() << false << "<p>ab</p>" << true;
    // The column is 200 wide in this test, so 400 by 300 is halved to 200 by 150.
    QTest::newRow("wider than the column")
        << picture << QSize(400, 300) << true
        << R"h(<p>a<img src="https://img.test/n.png" width="200" height="150">b</p>)h" << false;
    QTest::newRow("inside the column") << picture << QSize(100, 50) << true
                                       << R"h(<p>a<img src="https://img.test/n.png" width="100" height="50">b</p>)h"
                                       << false;
    // The picture is left out as in the first row, but it no longer waits: its size has been asked
    // for and there is none to be had.
    QTest::newRow("could not be read") << picture << QSize() << true << "<p>ab</p>" << false;
    // The missing width comes from the natural shape: 60 * 400 / 300 = 80. The given height is
    // kept, as 80 fits the column.
    QTest::newRow("height given") << R"h(<img src="https://img.test/n.png" height="60">)h" << QSize(400, 300) << true
                                  << R"h(<img src="https://img.test/n.png" width="80" height="60">)h" << false;
}

void TestServiceHtml::picturesWithoutAWidth()
{
    QFETCH(QString, html);
    QFETCH(QSize, natural);
    QFETCH(bool, known);
    QFETCH(QString, expected);
    QFETCH(bool, waits);
    // This must be the same address as in the samples, since the sizes are looked up by URL.
    const QUrl url(u"https://img.test/n.png"_s);
    QHash<QUrl, QSize> sizes;
    if (known)
        sizes.insert(url, natural);
    const ServiceHtml::Result result = ServiceHtml::sanitize(html, 200, sizes);
    QCOMPARE(result.html, expected);
    // The unsized list names the pictures whose size has still to be learned before another call
    // can write them.
    QCOMPARE(result.unsized, waits ? QList<QUrl>{url} : QList<QUrl>{});
    // A picture counts as shown once it is written into the text.
    QCOMPARE(result.shown, expected.contains(u"<img"_s) ? QList<QUrl>{url} : QList<QUrl>{});
}

void TestServiceHtml::launcher_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QUrl>("opened"); // what reaches the desktop when allowed

    QTest::newRow("https") << "https://a.example/x" << true << QUrl(u"https://a.example/x"_s);
    QTest::newRow("http") << "http://a.example" << true << QUrl(u"http://a.example"_s);
    // QUrl puts scheme and host in lower case, so the expected URL differs from the typed text.
    QTest::newRow("upper-case scheme") << "HTTPS://A.EXAMPLE" << true << QUrl(u"https://a.example"_s);
    QTest::newRow("white space around") << "  https://a.example/\n" << true << QUrl(u"https://a.example/"_s);
    QTest::newRow("mailto") << "mailto:?subject=x" << true << QUrl(u"mailto:?subject=x"_s);
    // A mail address reaches the desktop with its addresses, subject, body, cc and bcc only.
    QTest::newRow("mailto with an attachment") << "mailto:help@zen.test?subject=Hi&attach=/etc/passwd&body=x" << true
                                               << QUrl(u"mailto:help@zen.test?subject=Hi&body=x"_s);
    // Field names are matched in any case but passed on as typed. A to field is dropped along with
    // the unknown ones; the address before the question mark stays.
    QTest::newRow("mailto, field names in any case, other fields left out")
        << "mailto:a@b.example?CC=c@d.example&Attachment=%2Fetc%2Fpasswd&BCC=e@f.example&X-Mailer=1&"
           "In-Reply-To=%3Cx%3E&to=f@g.example"
        << true << QUrl(u"mailto:a@b.example?CC=c@d.example&BCC=e@f.example"_s);
    // When no field is left the question mark goes too, and so does the fragment.
    QTest::newRow("mailto, an attachment alone and a fragment")
        << "mailto:a@b.example?attach=file:///home/asha/.ssh/id_rsa#top" << true << QUrl(u"mailto:a@b.example"_s);
    // %61 is the letter a, so names are compared after decoding. The %26 in the subject must stay
    // encoded: as a bare & it would cut the subject to S and start a new field.
    QTest::newRow("mailto, a field name spelt with an escape")
        << "mailto:a@b.example?%61ttach=/etc/passwd&subject=S%26P" << true
        << QUrl(u"mailto:a@b.example?subject=S%26P"_s);
    QTest::newRow("tel") << "tel:+911234567890" << true << QUrl(u"tel:+911234567890"_s);
    // For refused addresses the third column is only a filler; launcher() does not read it unless
    // allowed is set.
    QTest::newRow("local file") << "file:///etc/passwd" << false << QUrl();
    QTest::newRow("script") << "javascript:alert(1)" << false << QUrl();
    QTest::newRow("script split by a line break") << "java\nscript:alert(1)" << false << QUrl();
    QTest::newRow("data") << "data:text/html,x" << false << QUrl();
    QTest::newRow("resource") << "qrc:/assets/logo/logo.webp" << false << QUrl();
    QTest::newRow("network share") << "smb://host/share" << false << QUrl();
    QTest::newRow("custom scheme") << "zenvaro://open" << false << QUrl();
    QTest::newRow("http without a host") << "http:///path" << false << QUrl();
    QTest::newRow("relative") << "/home/user" << false << QUrl();
    QTest::newRow("empty") << "" << false << QUrl();
}

// A refused address never reaches the desktop and is a failed launch; an allowed one is as good as
// the desktop's answer.
void TestServiceHtml::launcher()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);
    QFETCH(QUrl, opened);

    // Both desktop answers are tried on a new launcher each time, so that a failed launch of an
    // allowed address is told apart from a refusal: the first still leaves an entry in opened.
    for (bool desktopOpens : {true, false}) {
        RecordingLauncher launcher;
        launcher.desktopOpens = desktopOpens;
        QCOMPARE(launcher.canLaunch(address), allowed);
        QCOMPARE(launcher.launch(address), allowed && desktopOpens);
        // Exactly one entry after canLaunch and launch also shows that asking canLaunch opens
        // nothing.
        QCOMPARE(launcher.opened, allowed ? QList<QUrl>{opened} : QList<QUrl>{});
        // The address as a URL is judged the same way.
        launcher.opened.clear();
        // The list was emptied first, so the count below belongs to this call alone.
        QCOMPARE(launcher.launch(UrlLauncher::fromAddress(address)), allowed && desktopOpens);
        QCOMPARE(launcher.opened.size(), allowed ? 1 : 0);
    }
    // A link the sanitizer keeps is one the launcher opens, and the other way round.
    const QString html = u"<a href=\"%1\">x</a>"_s.arg(address.toHtmlEscaped());
    // toHtmlEscaped keeps an & or a quote in the address from breaking the sample, and the
    // sanitizer decodes it again. Only the presence of href is compared, so a scheme added to one
    // of the two lists but not the other fails here once it has a row.
    QCOMPARE(ServiceHtml::sanitize(html, 100).html.contains(u"href="_s), allowed);
}

// Unlike the guiless macro, this one creates a GUI application object when the test is built with
// Qt GUI, so a run without a display needs a platform plugin such as offscreen.
QTEST_MAIN(TestServiceHtml)
#include "tst_service_html.moc"
