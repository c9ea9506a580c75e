#include "hover_delivery_trim.h"

#include <QInputDevice>
#include <QtQuick/private/qquickpointerhandler_p_p.h>

namespace zen {
namespace {

// Calls `f` with the delivery record of every pointing device (keyboards keep none).
template <typename F>
void forEachRecord(F &&f)
{
    for (const QInputDevice *device : QInputDevice::devices())
        if (device->type() != QInputDevice::DeviceType::Keyboard)
            f(QQuickPointerHandlerPrivate::deviceDeliveryTargets(device));
}

} // namespace

void HoverDeliveryTrim::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    QObject::disconnect(m_connection);
    m_window = window;
    // The frame's hover is delivered before the window's items are polished, and afterAnimating
    // comes after that, on the GUI thread, outside of any event's delivery.
    if (window)
        m_connection = connect(window, &QQuickWindow::afterAnimating, this, &HoverDeliveryTrim::trim);
    Q_EMIT windowChanged();
}

void HoverDeliveryTrim::trim()
{
    forEachRecord([](auto &record) { record.clear(); });
}

qsizetype HoverDeliveryTrim::recorded()
{
    qsizetype n = 0;
    forEachRecord([&n](const auto &record) { n += record.size(); });
    return n;
}

} // namespace zen
