/*
 * Shows queued messages one at a time: the single-shot timer or a caller ends the current one
 * through dismiss, which then takes the next from the queue.
 */
#include "snack_bar.util.h"

namespace zen {

SnackBarUtil::SnackBarUtil(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &SnackBarUtil::dismiss);
}

void SnackBarUtil::setDisplayTime(int ms)
{
    if (ms == m_displayTime)
        return;
    m_displayTime = ms;
    Q_EMIT displayTimeChanged();
}

void SnackBarUtil::setCoveredHeight(qreal height)
{
    // qFuzzyCompare does not work against 0, a common height here, so both sides are raised by 1.
    if (qFuzzyCompare(height + 1, m_coveredHeight + 1))
        return;
    m_coveredHeight = height;
    Q_EMIT coveredHeightChanged();
}

void SnackBarUtil::show(const QString &message, bool error)
{
    m_queue.enqueue({message, error});
    Q_EMIT pendingCountChanged();
    if (!m_showing)
        showNext();
}

void SnackBarUtil::dismiss()
{
    if (!m_showing)
        return;
    m_timer.stop();
    m_showing = false;
    m_current = {};
    // With a message waiting, this signal reports the empty state before showNext reports the new
    // message.
    Q_EMIT currentChanged();
    showNext();
}

void SnackBarUtil::showNext()
{
    if (m_queue.isEmpty())
        return;
    m_current = m_queue.dequeue();
    m_showing = true;
    Q_EMIT pendingCountChanged();
    Q_EMIT currentChanged();
    m_timer.start(m_displayTime);
}

} // namespace zen
