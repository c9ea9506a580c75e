#pragma once
// Two painted helpers of the list items' boxes, drawn with QPainter so that no graphical-effects
// module is needed:
//  - BoxShadow: the soft shadow of a rounded box. Put it under the box, `blur` pixels larger on every
//    side (anchors.fill: box; anchors.margins: -blur): it paints a blurred copy of the rounded
//    rectangle that lies `blur` pixels inside its own edges.
//  - CornerMask: covers what lies outside a rounded rectangle with a colour (the colour behind the
//    box), so that a picture under it shows with rounded corners.
// A list has many boxes of one size and look, so both paint once per look and size: the picture is
// kept as one texture of the window that every item of that look shows (a painted item would paint
// and upload its own copy for every new row).
#include <QColor>
#include <QImage>
#include <QQuickItem>

namespace zen {

// An item whose whole content is one picture painted by `paint`, which depends only on what
// `pictureKey` names (the properties it reads; the size and pixel ratio are added): items with the
// same key share the picture.
class SharedPaintedItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit SharedPaintedItem(QQuickItem *parent = nullptr);

    // Paints the picture in item coordinates onto a transparent image of the item's size.
    virtual void paint(QPainter *painter) = 0;

protected:
    virtual QByteArray pictureKey() const = 0;
    // Paint again (a property `pictureKey` names changed).
    void repaint();
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
};

// The base named in full: the QML type registrar does not look it up in the namespace.
class BoxShadow : public zen::SharedPaintedItem {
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
    QByteArray pictureKey() const override;

private:
    QColor m_color = Qt::black;
    qreal m_radius = 0;
    qreal m_blur = 4;
};

class CornerMask : public zen::SharedPaintedItem {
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

protected:
    QByteArray pictureKey() const override;

private:
    QColor m_color = Qt::white;
    qreal m_radius = 0;
};

} // namespace zen
