#include "class_video_player_bloc.h"

namespace zen::classroom {

using namespace class_video_player;

ClassVideoPlayerBloc::ClassVideoPlayerBloc(QObject *parent) : BlocBase(parent), Bloc(ClassVideoPlayerInitial{})
{
    on<VideoIntialized>([](const VideoIntialized &) {});
    on<VideoPlaying>([](const VideoPlaying &) {});
    on<ToggleVideoSound>([](const ToggleVideoSound &) {});
    on<ToggleOrientation>([](const ToggleOrientation &) {});
}

} // namespace zen::classroom
