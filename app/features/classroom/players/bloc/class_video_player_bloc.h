#pragma once
// The recorded-class player's holder. The route provides it; the player screen neither feeds nor
// reads it, so its events change nothing.
#include "core/bloc/bloc.h"

#include <QQmlEngine>
#include <variant>

namespace zen::classroom {

struct ClassVideoPlayerInitial {
    bool operator==(const ClassVideoPlayerInitial &) const = default;
};
using ClassVideoPlayerState = std::variant<ClassVideoPlayerInitial>;

// Its own namespace: the hosted-video player's holder has a `ToggleOrientation` of its own.
namespace class_video_player {
struct VideoIntialized { };
struct VideoPlaying { };
struct ToggleVideoSound { };
struct ToggleOrientation { };
using ClassVideoPlayerEvent = std::variant<VideoIntialized, VideoPlaying, ToggleVideoSound, ToggleOrientation>;
} // namespace class_video_player

class ClassVideoPlayerBloc
    : public zen::BlocBase,
      public zen::Bloc<ClassVideoPlayerBloc, class_video_player::ClassVideoPlayerEvent, ClassVideoPlayerState> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the route")

public:
    enum class Kind { ClassVideoPlayerInitial };
    Q_ENUM(Kind)

    explicit ClassVideoPlayerBloc(QObject *parent = nullptr);
};

} // namespace zen::classroom
