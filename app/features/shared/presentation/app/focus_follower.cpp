#include "focus_follower.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <algorithm>

namespace zen {
namespace {

bool isView(const QQuickItem *item)
{
    return item->inherits("QQuickFlickable");
}

// A view the student can scroll up and down: its content is taller than it.
bool scrollsVertically(const QQuickItem *view)
{
    return view->property("interactive").toBool() && view->property("contentHeight").toReal() > view->height();
}

QRectF sceneBox(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Scrolls `view` so that `shown` (in scene coordinates) lies inside it, as far as its content goes.
void scrollTo(QQuickItem *view, const QRectF &shown, qreal margin)
{
    auto *content = view->property("contentItem").value<QQuickItem *>();
    if (!content)
        return;
    const QRectF box = content->mapRectFromScene(shown);
    const qreal height = view->height();
    const qreal from = view->property("contentY").toReal();
    qreal to = from;
    if (box.bottom() + margin > to + height)
        to = box.bottom() + margin - height;
    if (box.top() - margin < to)
        to = box.top() - margin;
    const qreal first = view->property("originY").toReal() - view->property("topMargin").toReal();
    const qreal last = first + view->property("topMargin").toReal() + view->property("contentHeight").toReal() +
                       view->property("bottomMargin").toReal() - height;
    to = std::clamp(to, first, std::max(first, last));
    if (!qFuzzyCompare(to + 1, from + 1))
        view->setProperty("contentY", to);
}

} // namespace

void FocusFollower::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    for (const auto &c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
    m_window = window;
    if (window) {
        m_connections << connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusFollower::follow);
        // A resize lays the views out again first.
        m_connections << connect(window, &QWindow::widthChanged, this, &FocusFollower::followLater);
        m_connections << connect(window, &QWindow::heightChanged, this, &FocusFollower::followLater);
    }
    Q_EMIT windowChanged();
}

void FocusFollower::setMargin(qreal margin)
{
    if (qFuzzyCompare(margin + 1, m_margin + 1))
        return;
    m_margin = margin;
    Q_EMIT marginChanged();
}

void FocusFollower::follow()
{
    if (!m_window || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (QQuickItem *item = m_window->activeFocusItem(); item && item != m_window->contentItem())
        reveal(item, m_margin);
}

void FocusFollower::followLater()
{
    QMetaObject::invokeMethod(this, &FocusFollower::follow, Qt::QueuedConnection);
}

void FocusFollower::reveal(QQuickItem *item, qreal margin)
{
    // What each view must show: the part of the item that the views inside it leave in sight.
    QList<QQuickItem *> inner;
    for (QQuickItem *view = item->parentItem(); view; view = view->parentItem()) {
        if (!isView(view))
            continue;
        QRectF shown = sceneBox(item);
        for (const QQuickItem *v : std::as_const(inner))
            shown &= sceneBox(v);
        if (shown.isEmpty())
            return;
        if (scrollsVertically(view))
            scrollTo(view, shown, margin);
        inner << view;
    }
}

} // namespace zen
