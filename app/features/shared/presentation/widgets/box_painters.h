#pragma once
// Two painted helpers of the list items' boxes, drawn with QPainter so that no graphical-effects
// module is needed:
//  - BoxShadow: the soft shadow of a rounded box. Put it under the box, `blur` pixels larger on every
//    side (anchors.fill: box; anchors.margins: -blur): it paints a blurred copy of the rounded
//    rectangle that lies `blur` pixels inside its own edges.
//  - CornerMask: covers what lies outside a rounded rectangle with a colour (the colour behind the
//    box), so that a picture under it shows with rounded corners.
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>

namespace zen {

class BoxShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal blur READ blur WRITE setBlur NOTIFY changed)

public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blur() const { return m_blur; }
    void setBlur(qreal blur);

    // The shadow of a box of `size`, `blur` pixels wider on every side: the rounded rectangle in the
    // colour, blurred (three box blurs, close to a Gaussian of that radius).
    static QImage shadowImage(QSizeF size, qreal radius, qreal blur, const QColor &color, qreal scale = 1.0);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void relayout();

    QColor m_color = Qt::black;
    qreal m_radius = 0;
    qreal m_blur = 4;
    QImage m_cache;
};

class CornerMask : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)

public:
    explicit CornerMask(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor m_color = Qt::white;
    qreal m_radius = 0;
};

} // namespace zen
