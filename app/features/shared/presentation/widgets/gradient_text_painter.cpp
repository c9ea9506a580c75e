/*
 * Draws a single line of text with a pen whose brush is a linear gradient. Text and font changes
 * go through relayout, which also renews the implicit size; the other setters only schedule a
 * repaint. The stops are read from the gradient object at each paint, so nothing about them is
 * cached here.
 */
#include "gradient_text_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlListReference>
#include <cmath>

namespace zen {

GradientTextPainter::GradientTextPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The gradient's ends are fractions of the box, so a new size moves them.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
    relayout();
}

void GradientTextPainter::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    relayout();
    Q_EMIT textChanged();
}

void GradientTextPainter::setFont(const QFont &font)
{
    if (m_font == font)
        return;
    m_font = font;
    relayout();
    Q_EMIT fontChanged();
}

void GradientTextPainter::setGradient(QObject *gradient)
{
    if (m_gradient == gradient)
        return;
    // Without this the former gradient would go on triggering repaints.
    disconnect(m_gradientUpdates);
    m_gradient = gradient;
    // A QML Gradient tells a change of any of its stops by `updated`.
    if (gradient && gradient->metaObject()->indexOfSignal("updated()") >= 0)
        m_gradientUpdates = connect(gradient, SIGNAL(updated()), this, SLOT(update()));
    update();
    Q_EMIT gradientChanged();
}

void GradientTextPainter::setBegin(QPointF begin)
{
    if (m_begin == begin)
        return;
    m_begin = begin;
    update();
    Q_EMIT beginChanged();
}

void GradientTextPainter::setEnd(QPointF end)
{
    if (m_end == end)
        return;
    m_end = end;
    update();
    Q_EMIT endChanged();
}

void GradientTextPainter::setHorizontalAlignment(int alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    update();
    Q_EMIT horizontalAlignmentChanged();
}

QList<QPair<qreal, QColor>> GradientTextPainter::stops() const
{
    QList<QPair<qreal, QColor>> out;
    // The guarded pointer turns null when the gradient object is destroyed, which gives an empty
    // list.
    if (!m_gradient)
        return out;
    QQmlListReference list(m_gradient.data(), "stops");
    for (qsizetype i = 0; list.isValid() && i < list.count(); ++i)
        if (QObject *stop = list.at(i))
            out.append({stop->property("position").toReal(), stop->property("color").value<QColor>()});
    return out;
}

void GradientTextPainter::relayout()
{
    const QFontMetricsF metrics(m_font);
    setImplicitSize(std::ceil(metrics.horizontalAdvance(m_text)), std::ceil(metrics.height()));
    // Needed even if the implicit size stays the same, as with another text of equal width.
    update();
}

void GradientTextPainter::paint(QPainter *painter)
{
    // With the default ends, a box of 200 by 40 runs the gradient from (0, 20) to (200, 20), left
    // to right. Without stops Qt falls back to black to white.
    QLinearGradient fill(QPointF(m_begin.x() * width(), m_begin.y() * height()),
                         QPointF(m_end.x() * width(), m_end.y() * height()));
    for (const auto &[position, colour] : stops())
        fill.setColorAt(std::clamp(position, 0.0, 1.0), colour);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(fill), 0));
    // Vertical flags are dropped, since the line is always centred vertically; a value without one
    // of these three flags falls back to left.
    const int horizontal = m_alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter);
    painter->drawText(QRectF(0, 0, width(), height()), (horizontal ? horizontal : Qt::AlignLeft) | Qt::AlignVCenter,
                      m_text);
}

} // namespace zen
