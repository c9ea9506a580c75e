// Draws the raster artwork that is easier made by a program than by hand, with Qt alone:
//   render_art png <in.svg> <out.png> <size>   an SVG source as a square PNG
//   render_art success-frames <dir> <size>    the frames of the "Subscribed" animation (frame_NN.png)
//   render_art cancel-frames <dir> <size>     the frames of the time-out animation (frame_NN.png)
// Built and run by render.sh; the build uses the committed results.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QtMath>
#include <cstdio>

namespace {

int svgToPng(const QString &in, const QString &out, int size)
{
    QSvgRenderer svg(in);
    if (!svg.isValid()) {
        std::fprintf(stderr, "can't read %s\n", qPrintable(in));
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    p.end();
    return image.save(out) ? 0 : 1;
}

// A green disc grows in, a white tick is drawn across it and a ring of confetti bursts out and fades.
int successFrames(const QString &dir, int size)
{
    QDir().mkpath(dir);
    const int frames = 36;
    const QColor green(0x1B, 0xB7, 0x5D);
    const QList<QColor> confetti{QColor(0xFF, 0xA2, 0xE5), QColor(0xEB, 0x98, 0x4D), QColor(0x62, 0xCF, 0xF4),
                                 QColor(0xFF, 0xC9, 0x28), QColor(0x97, 0x8F, 0xE1)};
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / (frames - 1);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white); // the dialog's own colour: GIF has no partial transparency
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(size / 2.0, size / 2.0);
        p.scale(size / 100.0, size / 100.0);

        const double grow = std::min(1.0, t / 0.3);
        const double eased = 1 - std::pow(1 - grow, 3);
        const double radius = 30 * eased + (grow >= 1 ? 1.5 * std::sin(std::min(1.0, (t - 0.3) / 0.2) * M_PI) : 0);

        // Confetti after the disc has grown: twelve pieces flying outwards and fading.
        if (t > 0.25) {
            const double burst = std::min(1.0, (t - 0.25) / 0.6);
            for (int i = 0; i < 12; ++i) {
                const double angle = i * 2 * M_PI / 12 + 0.2;
                const double distance = 30 + 18 * burst;
                QColor c = confetti[i % confetti.size()];
                c.setAlphaF(1 - burst * 0.9);
                p.save();
                p.translate(distance * std::cos(angle), distance * std::sin(angle));
                p.rotate(angle * 180 / M_PI + burst * 180);
                p.setPen(Qt::NoPen);
                p.setBrush(c);
                if (i % 2)
                    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
                else
                    p.drawRoundedRect(QRectF(-3.5, -1.6, 7, 3.2), 1, 1);
                p.restore();
            }
        }

        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawEllipse(QPointF(0, 0), radius, radius);

        // The tick, drawn along its path once the disc is there.
        const double draw = std::clamp((t - 0.3) / 0.35, 0.0, 1.0);
        if (draw > 0) {
            QPainterPath tick;
            tick.moveTo(-13, 1);
            tick.lineTo(-4, 10);
            tick.lineTo(14, -9);
            QPen pen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const double length = tick.length();
            QPainterPath part;
            part.moveTo(tick.pointAtPercent(0));
            for (int s = 1; s <= 40; ++s) {
                const double at = std::min(draw, s / 40.0);
                part.lineTo(tick.pointAtPercent(tick.percentAtLength(length * at)));
                if (at >= draw)
                    break;
            }
            p.drawPath(part);
        }
        p.end();
        if (!image.save(QStringLiteral("%1/frame_%2.png").arg(dir).arg(f, 2, 10, QLatin1Char('0'))))
            return 1;
    }
    return 0;
}

// A red disc grows in with a short bounce and a white cross is drawn across it, stroke by stroke.
int cancelFrames(const QString &dir, int size)
{
    QDir().mkpath(dir);
    const int frames = 30;
    const QColor red(0xE5, 0x39, 0x35);
    for (int f = 0; f < frames; ++f) {
        const double t = double(f) / (frames - 1);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white); // the dialog's own colour: GIF has no partial transparency
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(size / 2.0, size / 2.0);
        p.scale(size / 100.0, size / 100.0);

        const double grow = std::min(1.0, t / 0.35);
        const double eased = 1 - std::pow(1 - grow, 3);
        const double radius = 40 * eased + (grow >= 1 ? 2 * std::sin(std::min(1.0, (t - 0.35) / 0.2) * M_PI) : 0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(red.red(), red.green(), red.blue(), 60));
        p.drawEllipse(QPointF(0, 0), radius + 6 * eased, radius + 6 * eased);
        p.setBrush(red);
        p.drawEllipse(QPointF(0, 0), radius, radius);

        QPen pen(Qt::white, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        const double first = std::clamp((t - 0.35) / 0.2, 0.0, 1.0);
        const double second = std::clamp((t - 0.55) / 0.2, 0.0, 1.0);
        if (first > 0)
            p.drawLine(QPointF(-15, -15), QPointF(-15 + 30 * first, -15 + 30 * first));
        if (second > 0)
            p.drawLine(QPointF(15, -15), QPointF(15 - 30 * second, -15 + 30 * second));
        p.end();
        if (!image.save(QStringLiteral("%1/frame_%2.png").arg(dir).arg(f, 2, 10, QLatin1Char('0'))))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("png"))
        return svgToPng(args[2], args[3], args[4].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("success-frames"))
        return successFrames(args[2], args[3].toInt());
    if (args.size() == 4 && args[1] == QLatin1String("cancel-frames"))
        return cancelFrames(args[2], args[3].toInt());
    std::fprintf(stderr,
                 "usage: render_art png IN.svg OUT.png SIZE | success-frames DIR SIZE | cancel-frames DIR SIZE\n");
    return 2;
}
