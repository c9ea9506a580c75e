#pragma once
// The `AppBlocs` singleton of QML: the two application-wide state holders, each taken from the
// service locator at its first lookup and kept for the life of the view.
#include "core/theme/bloc/theme_bloc.h"
#include "features/shared/presentation/bloc/navigation/navigation_bloc.h"

#include <QObject>
#include <QQmlEngine>
#include <memory>

namespace zen {

class AppBlocs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(zen::NavigationBloc *navigationBloc READ navigationBloc CONSTANT)
    Q_PROPERTY(zen::ThemeBloc *themeBloc READ themeBlocObject CONSTANT)

public:
    explicit AppBlocs(QObject *parent = nullptr);
    ~AppBlocs() override;

    // The instance of `engine`, or null when the module is not loaded there.
    static AppBlocs *of(QQmlEngine *engine);

    NavigationBloc *navigationBloc();
    ThemeBloc *themeBlocObject();

    bool navigationBlocCreated() const { return bool(m_navigation); }
    bool themeBlocCreated() const { return bool(m_theme); }

private:
    std::shared_ptr<NavigationBloc> m_navigation;
    std::shared_ptr<ThemeBloc> m_theme;
};

} // namespace zen
