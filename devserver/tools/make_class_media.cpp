// zenvaro-make-class-media OUT_DIR FONT_FILE: draws the stand-in's classroom pictures (series covers,
// category pictures, a video thumbnail), the covers of its printed study modules and its class notes
// PDF into OUT_DIR. Run by the build, so
// no artwork or document is downloaded or committed as a binary.
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Draws every picture from fractions of its image size, so main alone decides what gets made: it
// loads the font, creates the covers folder, walks two tables of covers and finishes with the PDF.
// The one piece of shared state is this family name, which font() reads each time text is set up.
// It therefore has to be settled before the first drawing call, and it keeps its generic value
// when the given font file can't be loaded. Each drawing function returns false on failure, and
// main turns that into a message and an exit code.
QString g_family = QStringLiteral("sans-serif");

// Sizes are in pixels rather than points, so text keeps its proportion to the shapes whatever
// resolution the image or the PDF reports.
QFont font(int pixelSize, QFont::Weight weight)
{
    QFont f(g_family);
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

// A cover: a diagonal gradient, soft circles, an open book with a play mark, and a caption.
bool drawCover(const QString &path, QColor from, QColor to, const QString &caption, int size = 320)
{
    // The default size of 320 gives a 320 x 240 landscape picture. A new QImage holds
    // uninitialised pixels, so the transparent fill is what leaves the area outside the rounded
    // corners clear.
    QImage image(size, size * 3 / 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();

    QLinearGradient bg(r.topLeft(), r.bottomRight());
    bg.setColorAt(0, from);
    bg.setColorAt(1, to);
    QPainterPath frame;
    frame.addRoundedRect(r, 24, 24);
    p.fillPath(frame, bg);
    // The clip stays on for the rest of the drawing. The circles need it: at 320 x 240 the first
    // is centred at (272, 24) with radius 112 and would otherwise run past the top and right edges
    // and into the rounded corner.
    p.setClipPath(frame);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(r.width() * 0.85, r.height() * 0.1), r.width() * 0.35, r.width() * 0.35);
    p.setBrush(QColor(255, 255, 255, 25));
    p.drawEllipse(QPointF(r.width() * 0.1, r.height() * 0.95), r.width() * 0.3, r.width() * 0.3);

    // The book: two pages meeting at the spine.
    const QPointF c(r.width() / 2, r.height() * 0.42);
    // w is the width of one page, not of the whole book. At the default size the spine is at x =
    // 160 and w is 83.2, so the open book spans 76.8 to 243.2.
    const qreal w = r.width() * 0.26, h = r.height() * 0.32;
    QPainterPath left, right;
    // The outline starts at the top of the spine, which lies 8 pixels lower than the outer corner,
    // and the curves bend the upper and lower edges so the page seems to sink into the fold.
    left.moveTo(c.x(), c.y() - h / 2 + 8);
    left.quadTo(c.x() - w / 2, c.y() - h / 2 - 6, c.x() - w, c.y() - h / 2);
    left.lineTo(c.x() - w, c.y() + h / 2);
    left.quadTo(c.x() - w / 2, c.y() + h / 2 - 6, c.x(), c.y() + h / 2 + 8);
    left.closeSubpath();
    // QTransform applies the scale to a point before the translation, so x becomes 2 * c.x() - x:
    // the spine at 160 stays in place and the outer edge at 76.8 lands on 243.2. A change to the
    // left page carries over to the right one.
    right = QTransform().translate(2 * c.x(), 0).scale(-1, 1).map(left);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawPath(left);
    p.setBrush(QColor(255, 255, 255, 205));
    p.drawPath(right);

    // The play mark on the right page.
    QPainterPath play;
    // The pen is still off here, so the triangle is a plain fill. It reaches further right (0.2 h)
    // than left (0.14 h) of the page's centre.
    const QPointF pc(c.x() + w / 2, c.y());
    play.moveTo(pc + QPointF(-h * 0.14, -h * 0.18));
    play.lineTo(pc + QPointF(h * 0.2, 0));
    play.lineTo(pc + QPointF(-h * 0.14, h * 0.18));
    play.closeSubpath();
    p.setBrush(to.darker(130));
    p.drawPath(play);
    // Lines of text on the left page.
    p.setPen(QPen(from.darker(140), 3, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        // Rows start a quarter of h above the centre and step by 0.17 h, so at the default size
        // they fall at about 81.6, 94.7, 107.7 and 120.8, inside the page. The last one stops
        // short, like the end of a paragraph.
        const qreal y = c.y() - h * 0.25 + i * h * 0.17;
        p.drawLine(QPointF(c.x() - w * 0.8, y), QPointF(c.x() - w * (i == 3 ? 0.45 : 0.2), y));
    }

    p.setPen(Qt::white);
    p.setFont(font(int(r.height() * 0.1), QFont::Bold));
    p.drawText(QRectF(12, r.height() * 0.72, r.width() - 24, r.height() * 0.22), Qt::AlignCenter, caption);
    // Painting has to be finished before the image is encoded. The result of save() goes back to
    // main, which reports a file that could not be written.
    p.end();
    return image.save(path, "PNG");
}

// The cover of a printed study module: a standing book seen from the front, its spine on the left,
// a title band and a caption on the cover, on a pale backdrop.
bool drawModuleCover(const QString &path, QColor colour, const QString &caption, int size = 320)
{
    // Portrait this time: size is the height, so 320 gives 240 x 320. The backdrop is opaque,
    // unlike the clear corners of drawCover.
    QImage image(size * 3 / 4, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = image.rect();

    // The shadow, the pages' edge, the cover and the spine.
    const QRectF book(r.width() * 0.16, r.height() * 0.08, r.width() * 0.68, r.height() * 0.84);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Painting order builds the depth: shadow, pages, cover, then spine, each hiding part of the
    // one before.
    p.drawRoundedRect(book.translated(8, 8), 10, 10);
    p.setBrush(QColor(0xFA, 0xFA, 0xF5));
    // Both sides move right by 6 while top and bottom shrink by 4, so once the cover is painted
    // over it, a 6 pixel strip of paper remains visible along the right edge.
    p.drawRoundedRect(book.adjusted(6, 4, 6, -4), 8, 8);
    QLinearGradient cover(book.topLeft(), book.bottomRight());
    cover.setColorAt(0, colour.lighter(120));
    cover.setColorAt(1, colour.darker(115));
    p.setBrush(cover);
    p.drawRoundedRect(book, 8, 8);
    p.setBrush(colour.darker(150));
    p.drawRect(QRectF(book.left(), book.top(), book.width() * 0.09, book.height()));

    // The title band with three lines of print, and a small emblem.
    const QRectF band(book.left() + book.width() * 0.16, book.top() + book.height() * 0.14, book.width() * 0.74,
                      book.height() * 0.22);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(band, 6, 6);
    p.setPen(QPen(colour.darker(140), 4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const qreal y = band.top() + band.height() * (0.3 + i * 0.2);
        // The lines sit at 0.3, 0.5 and 0.7 of the band's height. The fixed 60 pixel inset of the
        // last one suits the default size, where the band is about 121 pixels wide.
        p.drawLine(QPointF(band.left() + 12, y), QPointF(band.right() - (i == 2 ? 60 : 12), y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // Centred on the band rather than the book, because the band is shifted right to leave room
    // for the spine. The second, smaller disc turns this one into a ring.
    p.drawEllipse(QPointF(band.center().x(), book.top() + book.height() * 0.55), book.width() * 0.14,
                  book.width() * 0.14);
    p.setBrush(colour.darker(130));
    p.drawEllipse(QPointF(band.center().x(), book.top() + book.height() * 0.55), book.width() * 0.07,
                  book.width() * 0.07);

    p.setPen(Qt::white);
    p.setFont(font(int(r.height() * 0.06), QFont::Bold));
    p.drawText(QRectF(band.left(), book.top() + book.height() * 0.72, band.width(), book.height() * 0.2),
               Qt::AlignCenter | Qt::TextWordWrap, caption);
    p.end();
    return image.save(path, "PNG");
}

// Two pages of class notes: a heading, a few paragraphs, a formula box and a small chart.
bool drawNotes(const QString &path)
{
    QPdfWriter pdf(path);
    pdf.setTitle(QStringLiteral("Zenvaro class notes"));
    pdf.setCreator(QStringLiteral("zenvaro-make-class-media"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Page size and resolution are set before the painter begins, since the first page and the
    // measurements below depend on them. At 96 dots per inch one unit is 1/96 inch, so the fixed
    // offsets here read like screen pixels.
    pdf.setResolution(96);
    QPainter p;
    if (!p.begin(&pdf))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF page(0, 0, pdf.width(), pdf.height());
    const QColor accent(0xEB, 0x98, 0x4D);
    const QColor blue(0x00, 0x29, 0xFF);

    for (int n = 1; n <= 2; ++n) {
        // Beginning the painter already opened the first page, so asking for a new one on the
        // first pass would leave a blank sheet in front.
        if (n > 1)
            pdf.newPage();
        p.fillRect(QRectF(0, 0, page.width(), 70), blue);
        p.setPen(Qt::white);
        p.setFont(font(26, QFont::Bold));
        p.drawText(QRectF(40, 0, page.width() - 80, 70), Qt::AlignVCenter | Qt::AlignLeft,
                   n == 1 ? QStringLiteral("Number System: class notes") : QStringLiteral("Practice set"));
        p.setPen(QColor(0x33, 0x33, 0x33));
        p.setFont(font(15, QFont::Normal));
        const QString body = n == 1
                                 ? QStringLiteral("Every whole number greater than 1 is either prime or a product of "
                                                  "primes in exactly one way. Divisibility by 3: the sum of the digits "
                                                  "is divisible by 3. Divisibility by 11: the alternating sum of the "
                                                  "digits is divisible by 11.")
                                 : QStringLiteral("1. Find the smallest number that leaves remainder 1 when divided "
                                                  "by 2, 3, 4, 5 and 6.\n2. Is 7,91,901 divisible by 11?\n3. Write "
                                                  "360 as a product of primes.");
        p.drawText(QRectF(40, 100, page.width() - 80, 200), Qt::TextWordWrap, body);

        const QRectF box(40, 320, page.width() - 80, 90);
        p.setPen(QPen(accent, 2));
        p.setBrush(QColor(accent.red(), accent.green(), accent.blue(), 40));
        p.drawRoundedRect(box, 10, 10);
        p.setPen(QColor(0x22, 0x22, 0x22));
        p.setFont(font(20, QFont::DemiBold));
        p.drawText(box, Qt::AlignCenter,
                   n == 1 ? QStringLiteral("HCF x LCM = a x b") : QStringLiteral("Answer key on the next class"));

        // A bar chart of the marks of a practice test.
        const qreal base = 700, left = 60, barW = 60;
        const int marks[] = {40, 65, 52, 80, 72};
        p.setPen(QPen(QColor(0x88, 0x88, 0x88), 1));
        // The 5 here and in the loop below must match the number of marks. With a step of 90 the
        // axis runs from 50 to 510, and the last bar covers 420 to 480.
        p.drawLine(QPointF(left - 10, base), QPointF(left + 5 * (barW + 30), base));
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 5; ++i) {
            p.setBrush(i % 2 ? accent : blue);
            const qreal hgt = marks[i] * 2.5;
            p.drawRoundedRect(QRectF(left + i * (barW + 30), base - hgt, barW, hgt), 6, 6);
        }
        p.setPen(QColor(0x66, 0x66, 0x66));
        p.setFont(font(12, QFont::Normal));
        p.drawText(QRectF(40, page.height() - 60, page.width() - 80, 30), Qt::AlignCenter,
                   QStringLiteral("Page %1 of 2").arg(n));
    }
    return p.end();
}

} // namespace

int main(int argc, char *argv[])
{
    // Fonts and text drawing need the application object first. It also takes Qt's own options out
    // of argc and argv, so the count below sees just the remaining arguments.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR FONT_FILE\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[2]));
    // addApplicationFont returns -1 on failure. That is not treated as an error: the pictures are
    // then drawn with the default family.
    if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
        g_family = QFontDatabase::applicationFontFamilies(id).first();
    // mkpath creates missing parents too, so OUT_DIR itself need not exist, and it succeeds when
    // the folder is already there, which lets the build run this again.
    if (!out.mkpath(QStringLiteral("covers"))) {
        std::fprintf(stderr, "cannot create %s/covers\n", argv[1]);
        return 1;
    }

    // The file is relative to OUT_DIR, and both strings are read as Latin-1, so a caption with
    // other characters would need a different conversion.
    struct Cover {
        const char *file;
        QColor from, to;
        const char *caption;
    };
    const Cover covers[] = {
        {"covers/series_1.png", QColor(0x00, 0x29, 0xFF), QColor(0x62, 0xCF, 0xF4), "Quant"},
        {"covers/series_2.png", QColor(0xEB, 0x98, 0x4D), QColor(0xF4, 0x43, 0x36), "Reasoning"},
        {"covers/series_3.png", QColor(0x1B, 0xB7, 0x5D), QColor(0x00, 0x96, 0x88), "English"},
        {"covers/series_4.png", QColor(0x9C, 0x27, 0xB0), QColor(0xE9, 0x1E, 0x63), "Awareness"},
        {"covers/series_5.png", QColor(0x3F, 0x51, 0xB5), QColor(0x9C, 0x27, 0xB0), "Live"},
        {"covers/series_6.png", QColor(0x79, 0x55, 0x48), QColor(0xEB, 0x98, 0x4D), "Topic Wise"},
        {"covers/category_11.png", QColor(0x00, 0x29, 0xFF), QColor(0x1B, 0xB7, 0x5D), "Banking"},
        {"covers/category_12.png", QColor(0xF4, 0x43, 0x36), QColor(0xEB, 0x98, 0x4D), "SSC"},
        {"covers/video.png", QColor(0x21, 0x21, 0x21), QColor(0x3F, 0x51, 0xB5), "Class"},
    };
    for (const Cover &c : covers) {
        // The first failure ends the run with code 1, and files written before it stay on disk.
        // Code 2 is kept for wrong usage.
        if (!drawCover(out.filePath(QString::fromLatin1(c.file)), c.from, c.to, QString::fromLatin1(c.caption))) {
            std::fprintf(stderr, "cannot write %s\n", c.file);
            return 1;
        }
    }
    struct ModuleCover {
        const char *file;
        QColor colour;
        const char *caption;
    };
    const ModuleCover modules[] = {
        {"covers/module_1.png", QColor(0x00, 0x29, 0xFF), "Prelims Combo"},
        {"covers/module_2.png", QColor(0x1B, 0xB7, 0x5D), "Solved Papers"},
        {"covers/module_3.png", QColor(0xEB, 0x98, 0x4D), "Practice Set"},
        {"covers/module_4.png", QColor(0x9C, 0x27, 0xB0), "Polity"},
        {"covers/module_5.png", QColor(0x00, 0x96, 0x88), "Workbook"},
        {"covers/module_6.png", QColor(0xF4, 0x43, 0x36), "History"},
    };
    for (const ModuleCover &m : modules) {
        if (!drawModuleCover(out.filePath(QString::fromLatin1(m.file)), m.colour, QString::fromLatin1(m.caption))) {
            std::fprintf(stderr, "cannot write %s\n", m.file);
            return 1;
        }
    }
    // The PDF goes directly into OUT_DIR, not into covers.
    if (!drawNotes(out.filePath(QStringLiteral("class_notes.pdf")))) {
        std::fprintf(stderr, "cannot write class_notes.pdf\n");
        return 1;
    }
    return 0;
}
