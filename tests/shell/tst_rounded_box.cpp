// The rounded box's triangles, drawn here as a rasteriser would (each pixel takes the colour the
// triangle under its centre interpolates there): against the true shape of the rounded rectangle,
// no pixel drawn twice, the colours of the inside and the border, and nothing for an empty box.
#include "features/shared/presentation/widgets/rounded_box.h"

#include <QTest>
#include <algorithm>
#include <cmath>

using namespace zen;

namespace {

struct Pixel {
    double alpha = 0;
    double red = 0, green = 0, blue = 0; // premultiplied
    int triangles = 0;                   // how many triangles cover the sample point
};

// What a rasteriser gives the pixel whose sample point is (x, y).
Pixel sample(const RoundedBoxMesh &mesh, double x, double y)
{
    Pixel p;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const auto &a = mesh.vertices[mesh.indices[t]];
        const auto &b = mesh.vertices[mesh.indices[t + 1]];
        const auto &c = mesh.vertices[mesh.indices[t + 2]];
        const double d = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
        if (std::abs(d) < 1e-9)
            continue;
        const double l1 = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / d;
        const double l2 = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / d;
        const double l3 = 1 - l1 - l2;
        if (l1 < 0 || l2 < 0 || l3 < 0)
            continue;
        ++p.triangles;
        const auto mix = [&](unsigned char va, unsigned char vb, unsigned char vc) {
            return (l1 * va + l2 * vb + l3 * vc) / 255.0;
        };
        p.alpha = mix(a.a, b.a, c.a);
        p.red = mix(a.r, b.r, c.r);
        p.green = mix(a.g, b.g, c.g);
        p.blue = mix(a.b, b.b, c.b);
    }
    return p;
}

// The part of the pixel (i, j) that the rounded rectangle covers, from 16 x 16 samples.
double coverage(double w, double h, double r, int i, int j)
{
    r = std::min(r, std::min(w, h) / 2);
    int in = 0;
    for (int sy = 0; sy < 16; ++sy)
        for (int sx = 0; sx < 16; ++sx) {
            const double x = i + (sx + 0.5) / 16, y = j + (sy + 0.5) / 16;
            if (x < 0 || y < 0 || x > w || y > h)
                continue;
            const double cx = std::clamp(x, r, w - r), cy = std::clamp(y, r, h - r);
            in += (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        }
    return in / 256.0;
}

// The sample point of pixel (i, j): its centre, moved by a hair so that it never lies exactly on a
// shared edge (a real rasteriser gives such a point to one of the two triangles).
double sampleX(int i)
{
    return i + 0.5 + 1.3e-4;
}
double sampleY(int j)
{
    return j + 0.5 + 2.9e-4;
}

} // namespace

class RoundedBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shape_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("border");
        QTest::newRow("a wide option box") << 1220.0 << 36.0 << 6.0 << 0.0;
        QTest::newRow("a small box") << 42.0 << 42.0 << 6.0 << 0.0;
        QTest::newRow("a circle") << 40.0 << 40.0 << 20.0 << 0.0;
        QTest::newRow("a radius beyond half the height") << 120.0 << 30.0 << 100.0 << 0.0;
        QTest::newRow("square corners") << 80.0 << 30.0 << 0.0 << 0.0;
        QTest::newRow("a fractional size") << 100.4 << 37.7 << 8.5 << 0.0;
        QTest::newRow("a thin border") << 300.0 << 60.0 << 12.0 << 1.0;
        QTest::newRow("a wide border") << 300.0 << 60.0 << 12.0 << 3.0;
        QTest::newRow("a border wider than the radius") << 100.0 << 40.0 << 2.0 << 4.0;
    }
    // Every pixel within a quarter of the true coverage (the smoothed edge is a one-pixel ramp), the
    // sum of the pixels the box's area, and no pixel covered by two triangles (it would be blended
    // twice).
    void shape()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(double, radius);
        QFETCH(double, border);
        const QColor fill(0x20, 0x80, 0xF0);
        const RoundedBoxMesh mesh = roundedBoxMesh(QSizeF(w, h), radius, fill, border, QColor(0xC0, 0x10, 0x10));
        QVERIFY(!mesh.indices.empty());
        QCOMPARE(mesh.indices.size() % 3, size_t(0));
        for (const quint16 i : mesh.indices)
            QVERIFY(i < mesh.vertices.size());
        for (const auto &v : mesh.vertices) {
            QVERIFY(v.x >= -0.5f - 1e-4f && v.x <= float(w) + 0.5f + 1e-4f);
            QVERIFY(v.y >= -0.5f - 1e-4f && v.y <= float(h) + 0.5f + 1e-4f);
        }
        double drawn = 0, covered = 0, worst = 0;
        for (int j = -2; j < int(std::ceil(h)) + 2; ++j)
            for (int i = -2; i < int(std::ceil(w)) + 2; ++i) {
                const Pixel p = sample(mesh, sampleX(i), sampleY(j));
                if (p.triangles > 1)
                    QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is covered %3 times").arg(i).arg(j).arg(p.triangles)));
                const double c = coverage(w, h, radius, i, j);
                worst = std::max(worst, std::abs(p.alpha - c));
                drawn += p.alpha;
                covered += c;
            }
        QVERIFY2(worst <= 0.25, qPrintable(QStringLiteral("worst pixel off by %1").arg(worst)));
        // The corners are polygons within a tenth of a pixel inside their curves.
        const double r = std::min(radius, std::min(w, h) / 2);
        const double perimeter = 2 * (w + h) - (8 - 2 * M_PI) * r;
        QVERIFY2(std::abs(drawn - covered) <= 0.1 * perimeter + 2,
                 qPrintable(QStringLiteral("drawn %1, covered %2").arg(drawn).arg(covered)));
    }

    // The inside in its colour, the border in its own, premultiplied; a translucent inside keeps its
    // alpha.
    void colours()
    {
        const QColor fill(0x20, 0x80, 0xF0, 0x80);
        const QColor edge(0xC0, 0x10, 0x10);
        const RoundedBoxMesh mesh = roundedBoxMesh(QSizeF(200, 60), 10, fill, 4, edge);
        const Pixel middle = sample(mesh, sampleX(100), sampleY(30));
        QCOMPARE(middle.triangles, 1);
        QVERIFY(std::abs(middle.alpha - fill.alphaF()) < 1.0 / 255);
        QVERIFY(std::abs(middle.red - fill.redF() * fill.alphaF()) < 1.5 / 255);
        QVERIFY(std::abs(middle.blue - fill.blueF() * fill.alphaF()) < 1.5 / 255);
        for (const auto &[x, y] : {std::pair{100, 1}, std::pair{100, 58}, std::pair{1, 30}, std::pair{198, 30}}) {
            const Pixel p = sample(mesh, sampleX(x), sampleY(y));
            QVERIFY(std::abs(p.alpha - 1) < 1.0 / 255);
            QVERIFY(std::abs(p.red - edge.redF()) < 1.5 / 255);
            QVERIFY(std::abs(p.green - edge.greenF()) < 1.5 / 255);
        }
        // Just outside the corner's curve: nothing.
        QCOMPARE(sample(mesh, sampleX(0), sampleY(0)).alpha, 0.0);
    }

    void nothingToDraw_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<double>("border");
        QTest::newRow("no width") << QSizeF(0, 30) << QColor(Qt::red) << 0.0;
        QTest::newRow("no height") << QSizeF(30, 0) << QColor(Qt::red) << 1.0;
        QTest::newRow("negative") << QSizeF(-5, 30) << QColor(Qt::red) << 0.0;
        QTest::newRow("transparent, no border") << QSizeF(30, 30) << QColor(Qt::transparent) << 0.0;
    }
    void nothingToDraw()
    {
        QFETCH(QSizeF, size);
        QFETCH(QColor, fill);
        QFETCH(double, border);
        QVERIFY(roundedBoxMesh(size, 4, fill, border, Qt::black).indices.empty());
    }

    // A transparent inside with a border: the ring alone.
    void borderOnly()
    {
        const RoundedBoxMesh mesh = roundedBoxMesh(QSizeF(100, 40), 8, Qt::transparent, 2, Qt::black);
        QVERIFY(!mesh.indices.empty());
        QCOMPARE(sample(mesh, sampleX(50), sampleY(20)).alpha, 0.0);
        QVERIFY(sample(mesh, sampleX(50), sampleY(0)).alpha > 0.99);
    }

    // Rectangle's border rules: none until set, none under a pixel or transparent.
    void borderShown()
    {
        RoundedBoxBorder border;
        QCOMPARE(border.shownWidth(), 0.0);
        border.setWidth(2);
        QCOMPARE(border.shownWidth(), 2.0);
        border.setColor(Qt::transparent);
        QCOMPARE(border.shownWidth(), 0.0);
        border.setColor(Qt::red);
        border.setWidth(0.5);
        QCOMPARE(border.shownWidth(), 0.0);
        RoundedBoxBorder coloured;
        coloured.setColor(Qt::blue);
        QCOMPARE(coloured.shownWidth(), 1.0);
    }
};

QTEST_APPLESS_MAIN(RoundedBoxTest)
#include "tst_rounded_box.moc"
