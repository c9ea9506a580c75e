#pragma once
// RoundedBox: a rectangle with rounded corners and an optional border, drawn as Rectangle draws it
// (smoothed edges, the border inside the box), in place of a Rectangle with a radius where the box is
// large or there are many of them.
//
// Rectangle cuts a rounded box into slices across its whole width, a pair for every step of the
// corners' curves, so a box 1,200 pixels wide is some thirty triangles a pixel or two high that each
// cross the whole box. A software rasteriser, which bins every triangle into each block of the screen
// it touches, pays for every slice in every block. RoundedBox lays the inside out as three columns
// and four small fans in the corners, and the smoothed edge (and the border) as one ring around it,
// so only the ring's straight sides are long and thin.
#include <QColor>
#include <QObject>
#include <QQuickItem>
#include <QSizeF>
#include <vector>

namespace zen {

// The triangles of a rounded box in item coordinates, with premultiplied colours (as
// QSGGeometry::ColoredPoint2D and QSGVertexColorMaterial take them).
struct RoundedBoxMesh {
    struct Vertex {
        float x = 0, y = 0;
        unsigned char r = 0, g = 0, b = 0, a = 0;
    };
    std::vector<Vertex> vertices;
    std::vector<quint16> indices; // three per triangle
};

// The box of `size`: corners of `radius` (at most half the shorter side), a border of `borderWidth`
// inside the edge in `borderColor` (none for 0) around the inside in `color`, and a smoothing ring a
// pixel wide centred on the edge. Empty for an empty size.
RoundedBoxMesh roundedBoxMesh(QSizeF size, qreal radius, const QColor &color, qreal borderWidth,
                              const QColor &borderColor);

class RoundedBoxBorder : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    using QObject::QObject;

    qreal width() const { return m_width; }
    void setWidth(qreal width);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    // The width the box draws: none until a property is set, nor for a transparent colour or a
    // width under one pixel.
    qreal shownWidth() const;

Q_SIGNALS:
    void changed();

private:
    qreal m_width = 1;
    QColor m_color = Qt::black;
    bool m_set = false;
};

class RoundedBox : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // As Rectangle's: `border.width` (1) and `border.color` (black); a border shows once either is
    // set, when it is at least a pixel wide and not transparent.
    Q_PROPERTY(zen::RoundedBoxBorder *border READ border CONSTANT)

public:
    explicit RoundedBox(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    RoundedBoxBorder *border();

Q_SIGNALS:
    void colorChanged();
    void radiusChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QColor m_color = Qt::white;
    qreal m_radius = 0;
    RoundedBoxBorder *m_border = nullptr;
};

} // namespace zen
