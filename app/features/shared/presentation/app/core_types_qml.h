#pragma once
// The core's QObject types as QML sees them. The core is no QML module of its own, so Zenvaro.Shared
// (which every module depends on) declares them: screens type their holders and pages with them and
// qmllint resolves what they inherit.
#include "core/bloc/bloc.h"
#include "core/navigation/router.h"
#include "core/theme/bloc/theme_bloc.h"

#include <QQmlEngine>

namespace zen {

// The base of every state holder: kind, fields, stateEmitted, closed, close().
struct BlocBaseForeign {
    Q_GADGET
    QML_FOREIGN(zen::BlocBase)
    QML_NAMED_ELEMENT(BlocBase)
    QML_UNCREATABLE("The base of the state holders")
};

struct ThemeBlocForeign {
    Q_GADGET
    QML_FOREIGN(zen::ThemeBloc)
    QML_NAMED_ELEMENT(ThemeBloc)
    QML_UNCREATABLE("Taken from the service locator")
};

struct RoutePageForeign {
    Q_GADGET
    QML_FOREIGN(zen::RoutePage)
    QML_NAMED_ELEMENT(RoutePage)
    QML_UNCREATABLE("Made by the router")
};

} // namespace zen
