#include "box_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>
#include <vector>

namespace zen {

namespace {

// One horizontal and one vertical running-sum blur of the alpha channel, `r` pixels each way.
void boxBlurAlpha(std::vector<float> &alpha, int w, int h, int r)
{
    if (r <= 0)
        return;
    std::vector<float> tmp(alpha.size());
    const float scale = 1.0f / float(2 * r + 1);
    for (int y = 0; y < h; ++y) {
        float sum = 0;
        for (int x = -r; x <= r; ++x)
            sum += alpha[size_t(y * w + std::clamp(x, 0, w - 1))];
        for (int x = 0; x < w; ++x) {
            tmp[size_t(y * w + x)] = sum * scale;
            sum += alpha[size_t(y * w + std::min(x + r + 1, w - 1))] - alpha[size_t(y * w + std::max(x - r, 0))];
        }
    }
    for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int y = -r; y <= r; ++y)
            sum += tmp[size_t(std::clamp(y, 0, h - 1) * w + x)];
        for (int y = 0; y < h; ++y) {
            alpha[size_t(y * w + x)] = sum * scale;
            sum += tmp[size_t(std::min(y + r + 1, h - 1) * w + x)] - tmp[size_t(std::max(y - r, 0) * w + x)];
        }
    }
}

} // namespace

BoxShadow::BoxShadow(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &BoxShadow::changed, this, &BoxShadow::relayout);
}

void BoxShadow::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

void BoxShadow::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT changed();
}

void BoxShadow::setBlur(qreal blur)
{
    if (qFuzzyCompare(blur, m_blur))
        return;
    m_blur = blur;
    Q_EMIT changed();
}

QImage BoxShadow::shadowImage(QSizeF size, qreal radius, qreal blur, const QColor &color, qreal scale)
{
    const int margin = int(std::ceil(blur * scale));
    const int w = int(std::ceil(size.width() * scale)) + 2 * margin;
    const int h = int(std::ceil(size.height() * scale)) + 2 * margin;
    if (w <= 0 || h <= 0 || size.isEmpty())
        return {};
    QImage shape(w, h, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRectF(margin, margin, size.width() * scale, size.height() * scale), radius * scale,
                          radius * scale);
    }
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shape.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y * w + x)] = float(qAlpha(line[x]));
    }
    // Three box blurs of a third of the radius each come close to a Gaussian blur.
    const int r = std::max(1, int(std::lround(blur * scale / 3.0)));
    for (int pass = 0; pass < 3; ++pass)
        boxBlurAlpha(alpha, w, h, r);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float a = std::clamp(alpha[size_t(y * w + x)] / 255.0f, 0.0f, 1.0f) * float(color.alphaF());
            line[x] = qRgba(int(color.red() * a), int(color.green() * a), int(color.blue() * a), int(255 * a));
        }
    }
    out.setDevicePixelRatio(scale);
    return out;
}

void BoxShadow::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void BoxShadow::relayout()
{
    m_cache = QImage();
    update();
}

void BoxShadow::paint(QPainter *painter)
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSizeF box(width() - 2 * m_blur, height() - 2 * m_blur);
    if (m_cache.isNull())
        m_cache = shadowImage(box, m_radius, m_blur, m_color, scale);
    if (m_cache.isNull())
        return;
    // The image's margin is the blur rounded up to whole device pixels.
    const qreal offset = m_blur - std::ceil(m_blur * scale) / scale;
    painter->drawImage(QPointF(offset, offset), m_cache);
}

CornerMask::CornerMask(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CornerMask::changed, this, [this] { update(); });
}

void CornerMask::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

void CornerMask::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT changed();
}

void CornerMask::paint(QPainter *painter)
{
    if (m_radius <= 0)
        return;
    const QRectF box(0, 0, width(), height());
    QPainterPath outside;
    outside.addRect(box);
    QPainterPath inside;
    inside.addRoundedRect(box, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outside.subtracted(inside), m_color);
}

} // namespace zen
