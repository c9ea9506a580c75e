/*
 * Draws a soft box shadow and a rounded-corner cover as image nodes whose textures are shared
 * between items. A property or size change only schedules an update; updatePaintNode then builds a
 * byte key, and a changed key makes sharedTexture return the living texture for that window and
 * key or run the item's paint on a new image. Nodes own the textures together, while the map only
 * watches them. Whatever paint reads must therefore be in the key, or an item would show a stale
 * picture.
 */
#include "box_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace zen {

namespace {

// The pictures the painted items show, as textures of their window by key. Touched only while the
// scene graph is synchronised or its nodes are deleted, on the render thread of the window; a
// texture lives as long as a node shows it.
struct SharedTextures {
    // One map serves every window, and windows may render on different threads, so lookup and
    // insertion hold this lock.
    std::mutex mutex;
    // Weak pointers keep the map from prolonging a texture's life: the last node to let go deletes
    // it, and the dead entry stays until a later miss sweeps it out.
    std::map<std::pair<const QQuickWindow *, QByteArray>, std::weak_ptr<QSGTexture>> textures;
};

SharedTextures &sharedTextures()
{
    static SharedTextures textures;
    return textures;
}

class SharedPictureNode : public QSGNode {
public:
    // Left to the base destructor, the image would be deleted only after the texture member is
    // gone. Deleting it here also takes it out of this node's children, so it is not deleted
    // twice.
    ~SharedPictureNode() override
    {
        delete image; // before the texture it shows
    }
    QSGImageNode *image = nullptr;
    std::shared_ptr<QSGTexture> texture;
    QByteArray key;
};

// Runs `paint` only on a miss, and with the mutex held, so `paint` must not lead back here. The
// result is null when the window makes no texture.
template <typename Paint>
std::shared_ptr<QSGTexture> sharedTexture(QQuickWindow *window, const QByteArray &key, Paint paint)
{
    SharedTextures &shared = sharedTextures();
    std::lock_guard lock(shared.mutex);
    // Adds an empty entry on first use. Erasing other map entries leaves this reference valid, but
    // the sweep must skip the slot itself, which is expired too at that point.
    auto &slot = shared.textures[{window, key}];
    if (auto texture = slot.lock())
        return texture;
    // Forget the pictures nobody shows any more.
    for (auto it = shared.textures.begin(); it != shared.textures.end();)
        it = it->second.expired() && &it->second != &slot ? shared.textures.erase(it) : std::next(it);
    std::shared_ptr<QSGTexture> texture(window->createTextureFromImage(paint()));
    slot = texture;
    return texture;
}

// Appends the raw bytes, so values that differ in the last bit give different keys.
void appendNumber(QByteArray &key, qreal value)
{
    key.append(reinterpret_cast<const char *>(&value), sizeof value);
}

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
            // Slides the window by one pixel, repeating the edge pixels beyond the border. With r
            // = 1 the row 0, 0, 255, 0, 0 has the sums 0, 255, 255, 255, 0 and becomes 0, 85, 85,
            // 85, 0.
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

SharedPaintedItem::SharedPaintedItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

void SharedPaintedItem::repaint()
{
    update();
}

void SharedPaintedItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the picture, so only a new size asks for an update.
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *SharedPaintedItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<SharedPictureNode *>(oldNode);
    QQuickWindow *win = window();
    // Whole logical pixels, as a painted item sizes its picture.
    const QSize size(qRound(width()), qRound(height()));
    if (!win || size.isEmpty()) {
        // The scene graph hands the old node over here, so it must be deleted before null is
        // returned in its place.
        delete node;
        return nullptr;
    }
    const qreal scale = win->effectiveDevicePixelRatio();
    QByteArray key = pictureKey();
    key.append(reinterpret_cast<const char *>(&size), sizeof size);
    appendNumber(key, scale);
    key.append(char(antialiasing()));
    if (!node || node->key != key) {
        // An item 100.4 wide counts as 100 logical pixels, and at a pixel ratio of 1.25 its image
        // is 125 pixels wide.
        auto texture = sharedTexture(win, key, [&] {
            QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                         QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            if (antialiasing())
                painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                                       QPainter::SmoothPixmapTransform);
            painter.scale(scale, scale);
            paint(&painter);
            painter.end();
            return image;
        });
        if (!texture) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = new SharedPictureNode;
            node->image = win->createImageNode();
            // The shared pointer owns the texture; an owning image node would delete it under the
            // other items that show it.
            node->image->setOwnsTexture(false);
            node->appendChildNode(node->image);
        }
        // The image node switches first, because the assignment below may delete the old texture.
        node->image->setTexture(texture.get());
        node->texture = std::move(texture);
        node->key = key;
    }
    node->image->setRect(QRectF(0, 0, size.width(), size.height()));
    node->image->setFiltering(smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    return node;
}

BoxShadow::BoxShadow(QQuickItem *parent) : SharedPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &BoxShadow::changed, this, &BoxShadow::repaint);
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
    // The tolerance is relative, so against a radius of 0 only an exact 0 counts as equal and any
    // other value gets through.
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
    // Blur 4 at scale 1 gives a margin of 4 and r = 1, so the three passes spread the edge by 3
    // pixels.
    for (int pass = 0; pass < 3; ++pass)
        boxBlurAlpha(alpha, w, h, r);
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Coverage times the colour's own alpha. The format is premultiplied, so each channel
            // is scaled by it as well: red 200 at a = 0.5 is stored as 100 with alpha 127.
            const float a = std::clamp(alpha[size_t(y * w + x)] / 255.0f, 0.0f, 1.0f) * float(color.alphaF());
            line[x] = qRgba(int(color.red() * a), int(color.green() * a), int(color.blue() * a), int(255 * a));
        }
    }
    out.setDevicePixelRatio(scale);
    return out;
}

QByteArray BoxShadow::pictureKey() const
{
    QByteArray key("shadow");
    const QRgba64 colour = m_color.rgba64();
    key.append(reinterpret_cast<const char *>(&colour), sizeof colour);
    appendNumber(key, m_radius);
    appendNumber(key, m_blur);
    // The picture depends on the exact size, not only on the whole pixels of the texture.
    appendNumber(key, width());
    appendNumber(key, height());
    return key;
}

void BoxShadow::paint(QPainter *painter)
{
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The item is larger than its box by the blur on each side; if nothing is left between,
    // shadowImage returns a null image and nothing is drawn.
    const QSizeF box(width() - 2 * m_blur, height() - 2 * m_blur);
    const QImage shadow = shadowImage(box, m_radius, m_blur, m_color, scale);
    if (shadow.isNull())
        return;
    // The image's margin is the blur rounded up to whole device pixels.
    const qreal offset = m_blur - std::ceil(m_blur * scale) / scale;
    // Blur 3 at scale 1.25 is 3.75 device pixels, so the margin is 4, or 3.2 logical pixels; the
    // offset of -0.2 puts the box edge back at 3.
    painter->drawImage(QPointF(offset, offset), shadow);
}

CornerMask::CornerMask(QQuickItem *parent) : SharedPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CornerMask::changed, this, &CornerMask::repaint);
}

QByteArray CornerMask::pictureKey() const
{
    // The leading word keeps these keys apart from the shadows', which go into the same map.
    QByteArray key("corners");
    const QRgba64 colour = m_color.rgba64();
    key.append(reinterpret_cast<const char *>(&colour), sizeof colour);
    appendNumber(key, m_radius);
    appendNumber(key, width());
    appendNumber(key, height());
    return key;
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
    // Rectangle minus rounded rectangle leaves just the four corner pieces, so the middle stays
    // transparent and the content below shows through.
    painter->fillPath(outside.subtracted(inside), m_color);
}

} // namespace zen
