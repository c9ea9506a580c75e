/*
 * Creates the QML theme object and starts a blend of colours whenever the bloc reports a theme
 * that differs from the present target.
 */
#include "theme_qml.h"

#include "app_blocs.h"
#include "core/theme/bloc/theme_bloc.h"

namespace zen {

ThemeQml *ThemeQml::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    AppBlocs *blocs = AppBlocs::of(qmlEngine);
    return new ThemeQml(blocs ? blocs->themeBlocObject() : nullptr, nullptr);
}

ThemeQml::ThemeQml(ThemeBloc *bloc, QObject *parent)
    : QObject(parent), m_bloc(bloc), m_from(bloc ? bloc->state() : MaterialTheme::light()), m_to(m_from)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(animationDuration());
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toDouble();
        Q_EMIT changed();
    });
    if (bloc)
        connect(bloc, &BlocBase::stateChanged, this, [this] { follow(m_bloc->state()); });
}

void ThemeQml::follow(const ThemeData &next)
{
    if (next == m_to)
        return;
    // The blend starts from the previous target, even if that one was not fully reached.
    m_from = m_to;
    m_to = next;
    // Back to the start, so that colours read now are still the old theme's.
    m_progress = 0.0;
    m_animation.stop();
    m_animation.start();
    Q_EMIT changed();
}

} // namespace zen
