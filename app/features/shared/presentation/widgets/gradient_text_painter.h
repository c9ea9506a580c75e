#pragma once
// Paints one line of text whose glyphs are filled with a linear gradient (GradientText.qml). The
// painter fills the glyph outlines with the gradient itself, so no masking effect is needed, and it
// honours the whole font (family fallbacks, weight, letter spacing).
#include <QColor>
#include <QFont>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QPointer>
#include <QQuickPaintedItem>

namespace zen {

class GradientTextPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // A QML Gradient (its stops are read by name: position, color).
    Q_PROPERTY(QObject *gradient READ gradient WRITE setGradient NOTIFY gradientChanged)
    // Where the gradient begins and ends, as fractions of the item's box.
    Q_PROPERTY(QPointF begin READ begin WRITE setBegin NOTIFY beginChanged)
    Q_PROPERTY(QPointF end READ end WRITE setEnd NOTIFY endChanged)
    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter.
    Q_PROPERTY(
        int horizontalAlignment READ horizontalAlignment WRITE setHorizontalAlignment NOTIFY horizontalAlignmentChanged)

public:
    explicit GradientTextPainter(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QObject *gradient() const { return m_gradient; }
    void setGradient(QObject *gradient);
    QPointF begin() const { return m_begin; }
    void setBegin(QPointF begin);
    QPointF end() const { return m_end; }
    void setEnd(QPointF end);
    int horizontalAlignment() const { return m_alignment; }
    void setHorizontalAlignment(int alignment);

    // The gradient's stops as (position, colour), in its order.
    QList<QPair<qreal, QColor>> stops() const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void gradientChanged();
    void beginChanged();
    void endChanged();
    void horizontalAlignmentChanged();

private:
    void relayout();

    QString m_text;
    QFont m_font;
    QPointer<QObject> m_gradient;
    QMetaObject::Connection m_gradientUpdates;
    QPointF m_begin{0, 0.5};
    QPointF m_end{1, 0.5};
    int m_alignment = Qt::AlignLeft;
};

} // namespace zen
