#pragma once
// The hosted-video player's holder: its one flag says whether the screen shows its app bar. Nothing
// turns the window on a desktop, so `ToggleOrientation` leaves the flag true.
#include "core/bloc/bloc.h"

#include <QQmlEngine>
#include <variant>

namespace zen::classroom {

struct ClassYoutubePlayerDartInitial {
    bool operator==(const ClassYoutubePlayerDartInitial &) const = default;
};
using ClassYoutubePlayerDartState = std::variant<ClassYoutubePlayerDartInitial>;

struct ToggleOrientation { };
using ClassYoutubePlayerDartEvent = std::variant<ToggleOrientation>;

class ClassYoutubePlayerDartBloc
    : public zen::BlocBase,
      public zen::Bloc<ClassYoutubePlayerDartBloc, ClassYoutubePlayerDartEvent, ClassYoutubePlayerDartState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")
    Q_PROPERTY(bool appBarShown READ appBarShown NOTIFY appBarShownChanged)

public:
    enum class Kind { ClassYoutubePlayerDartInitial };
    Q_ENUM(Kind)

    explicit ClassYoutubePlayerDartBloc(QObject *parent = nullptr);

    bool appBarShown() const { return m_appBarShown; }
    Q_INVOKABLE void toggleOrientation() { add(ToggleOrientation{}); }

Q_SIGNALS:
    void appBarShownChanged();

private:
    bool m_appBarShown = true;
};

} // namespace zen::classroom
