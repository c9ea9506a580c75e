/*
 * Finds a screen's attached back action and tells whether the screen handles it.
 */
#include "back_action.h"

#include <QMetaMethod>

namespace zen {

BackAction *BackAction::of(QObject *screen)
{
    // False: asking must not attach an action to a screen that has none.
    return screen ? qobject_cast<BackAction *>(qmlAttachedPropertiesObject<BackAction>(screen, false)) : nullptr;
}

void BackAction::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
}

bool BackAction::hasHandler() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&BackAction::triggered));
}

} // namespace zen
