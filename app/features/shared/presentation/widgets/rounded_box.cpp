#include "rounded_box.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace zen {

namespace {

// How far a corner's polygon may fall inside its curve, in pixels.
constexpr double CurveTolerance = 0.1;

int cornerSegments(qreal radius)
{
    if (radius <= CurveTolerance)
        return 1;
    const double step = 2.0 * std::acos(1.0 - CurveTolerance / radius);
    return std::clamp(int(std::ceil((M_PI / 2) / step)), 1, 32);
}

// The box's outline at `inset` pixels inside its edge (negative: outside), clockwise from the left
// end of the top-left corner: four arcs of `segments` + 1 points each. Every outline of one box has
// the same number of points, so a ring between two of them pairs them up point by point.
struct Outline {
    std::vector<QPointF> points;
    std::array<QPointF, 4> centres; // top-left, top-right, bottom-right, bottom-left
    qreal radius = 0;
};

Outline outline(QSizeF size, qreal radius, qreal inset, int segments)
{
    inset = std::min(inset, std::min(size.width(), size.height()) / 2);
    Outline o;
    o.radius = radius > 0 ? std::max<qreal>(0, radius - inset) : 0;
    const qreal c = radius > 0 ? std::max(radius, inset) : inset;
    o.centres = {QPointF(c, c), QPointF(size.width() - c, c), QPointF(size.width() - c, size.height() - c),
                 QPointF(c, size.height() - c)};
    // Where each corner's arc starts, clockwise on the screen (y grows downwards): left, up, right,
    // down.
    const std::array<double, 4> starts = {M_PI, 1.5 * M_PI, 0.0, 0.5 * M_PI};
    o.points.reserve(size_t(4 * (segments + 1)));
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= segments; ++i) {
            const double angle = starts[size_t(k)] + (M_PI / 2) * i / segments;
            o.points.emplace_back(o.centres[size_t(k)].x() + o.radius * std::cos(angle),
                                  o.centres[size_t(k)].y() + o.radius * std::sin(angle));
        }
    return o;
}

class MeshBuilder {
public:
    explicit MeshBuilder(RoundedBoxMesh &mesh) : m_mesh(mesh) { }

    quint16 add(QPointF p, const QColor &color)
    {
        const float a = float(color.alphaF());
        auto channel = [a](float v) { return static_cast<unsigned char>(std::lround(v * a * 255.0f)); };
        m_mesh.vertices.push_back({float(p.x()), float(p.y()), channel(float(color.redF())),
                                   channel(float(color.greenF())), channel(float(color.blueF())),
                                   static_cast<unsigned char>(std::lround(a * 255.0f))});
        return quint16(m_mesh.vertices.size() - 1);
    }
    quint16 add(const Outline &o, const QColor &color)
    {
        const quint16 first = quint16(m_mesh.vertices.size());
        for (const QPointF &p : o.points)
            add(p, color);
        return first;
    }
    void triangle(quint16 a, quint16 b, quint16 c) { m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c}); }
    void quad(quint16 a, quint16 b, quint16 c, quint16 d)
    {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // The band between two outlines of `count` points each, added at `outer` and `inner`.
    void ring(quint16 outer, quint16 inner, int count)
    {
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            quad(quint16(outer + i), quint16(outer + j), quint16(inner + j), quint16(inner + i));
        }
    }
    // The inside of an outline added at `first` (segments + 1 points a corner): three columns and a
    // fan in each corner, so that no triangle is both long and thin.
    void fill(const Outline &o, quint16 first, int segments, const QColor &color)
    {
        const int n = segments + 1;
        const auto at = [first, n](int corner, int i) { return quint16(first + corner * n + i); };
        if (o.radius <= 0) {
            quad(at(0, 0), at(1, 0), at(2, 0), at(3, 0));
            return;
        }
        std::array<quint16, 4> centre{};
        for (int k = 0; k < 4; ++k)
            centre[size_t(k)] = add(o.centres[size_t(k)], color);
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < segments; ++i)
                triangle(centre[size_t(k)], at(k, i), at(k, i + 1));
        quad(at(0, segments), at(1, 0), at(2, segments), at(3, 0)); // the middle, full height
        quad(at(3, segments), at(0, 0), centre[0], centre[3]);      // the left column
        quad(at(1, segments), at(2, 0), centre[2], centre[1]);      // the right column
    }

private:
    RoundedBoxMesh &m_mesh;
};

} // namespace

RoundedBoxMesh roundedBoxMesh(QSizeF size, qreal radius, const QColor &color, qreal borderWidth,
                              const QColor &borderColor)
{
    RoundedBoxMesh mesh;
    if (!(size.width() > 0) || !(size.height() > 0))
        return mesh;
    const bool bordered = borderWidth > 0 && borderColor.alpha() > 0;
    if (!bordered && color.alpha() == 0)
        return mesh;
    radius = std::clamp<qreal>(radius, 0, std::min(size.width(), size.height()) / 2);
    const int segments = cornerSegments(radius + 0.5);
    const int count = 4 * (segments + 1);
    const QColor clear = QColor::fromRgbF(0, 0, 0, 0);
    MeshBuilder build(mesh);

    // The smoothed edge: from nothing half a pixel outside the edge to the outermost colour half a
    // pixel inside it.
    const quint16 outside = build.add(outline(size, radius, -0.5, segments), clear);
    if (!bordered) {
        const Outline inside = outline(size, radius, 0.5, segments);
        const quint16 first = build.add(inside, color);
        build.ring(outside, first, count);
        build.fill(inside, first, segments, color);
        return mesh;
    }
    const quint16 borderOuter = build.add(outline(size, radius, 0.5, segments), borderColor);
    build.ring(outside, borderOuter, count);
    // A border a pixel wide is all smoothing; a wider one has a solid band between.
    quint16 borderInner = borderOuter;
    if (borderWidth > 1) {
        borderInner = build.add(outline(size, radius, borderWidth - 0.5, segments), borderColor);
        build.ring(borderOuter, borderInner, count);
    }
    // From the border to the inside, smoothed over a pixel as well.
    const Outline inside = outline(size, radius, borderWidth + 0.5, segments);
    const QColor fillColor = color.alpha() > 0 ? color : clear;
    const quint16 first = build.add(inside, fillColor);
    build.ring(borderInner, first, count);
    if (color.alpha() > 0)
        build.fill(inside, first, segments, color);
    return mesh;
}

void RoundedBoxBorder::setWidth(qreal width)
{
    m_set = true;
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    emit changed();
}

void RoundedBoxBorder::setColor(const QColor &color)
{
    const bool first = !m_set;
    m_set = true;
    if (color == m_color && !first)
        return;
    m_color = color;
    emit changed();
}

qreal RoundedBoxBorder::shownWidth() const
{
    return m_set && m_color.alpha() > 0 && m_width >= 1 ? m_width : 0;
}

RoundedBox::RoundedBox(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void RoundedBox::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit colorChanged();
}

void RoundedBox::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    update();
    emit radiusChanged();
}

RoundedBoxBorder *RoundedBox::border()
{
    if (!m_border) {
        m_border = new RoundedBoxBorder(this);
        connect(m_border, &RoundedBoxBorder::changed, this, &QQuickItem::update);
    }
    return m_border;
}

void RoundedBox::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *RoundedBox::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const RoundedBoxMesh mesh = roundedBoxMesh(size(), m_radius, m_color, m_border ? m_border->shownWidth() : 0,
                                               m_border ? m_border->color() : QColor());
    if (mesh.indices.empty()) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGGeometryNode *>(oldNode);
    if (!node) {
        node = new QSGGeometryNode;
        auto *geometry =
            new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    QSGGeometry *geometry = node->geometry();
    geometry->allocate(int(mesh.vertices.size()), int(mesh.indices.size()));
    QSGGeometry::ColoredPoint2D *v = geometry->vertexDataAsColoredPoint2D();
    for (const RoundedBoxMesh::Vertex &m : mesh.vertices)
        (v++)->set(m.x, m.y, m.r, m.g, m.b, m.a);
    std::copy(mesh.indices.begin(), mesh.indices.end(), geometry->indexDataAsUShort());
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace zen
