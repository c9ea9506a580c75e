/*
 * Keeps the untyped side of a state holder: it reads the typed state through a view, announces
 * changes to QML, and counts the one-time actions that keep the holder busy.
 */
#include "bloc.h"

#include "core/clock/clock.h"

namespace zen {

int BlocBase::kind() const
{
    const detail::BlocStateView *typed = view();
    return typed ? typed->currentKind() : 0;
}

QVariantMap BlocBase::fields() const
{
    const detail::BlocStateView *typed = view();
    return typed ? typed->currentFields() : QVariantMap();
}

void BlocBase::publish(int kind, const QVariantMap &fields)
{
    Q_EMIT stateChanged();
    Q_EMIT stateEmitted(kind, fields);
}

void BlocBase::setInFlight(OneTimeAction &action, bool inFlight)
{
    if (action.m_inFlight == inFlight)
        return;
    action.m_inFlight = inFlight;
    // Listeners hear only the change between idle and busy: a second action starting raises the
    // count from 1 to 2 and emits nothing.
    const bool wasBusy = isBusy();
    m_inFlight += inFlight ? 1 : -1;
    if (isBusy() != wasBusy)
        Q_EMIT busyChanged();
}

void BlocBase::hold(OneTimeAction &action, int forMs)
{
    action.m_held = true;
    const quint64 turn = ++action.m_holds;
    setInFlight(action, true);
    if (forMs < 0)
        return;
    ClockTimer::singleShot(forMs, this, [this, &action, turn] {
        if (action.m_held && action.m_holds == turn)
            release(action);
    });
}

void BlocBase::release(OneTimeAction &action)
{
    action.m_held = false;
    ++action.m_holds;
    setInFlight(action, false);
}

void BlocBase::close()
{
    if (m_closed)
        return;
    // Set before onClose(), so that a repeated close() or an event sent from there is ignored.
    m_closed = true;
    onClose();
    Q_EMIT closedChanged();
}

} // namespace zen
