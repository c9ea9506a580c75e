/*
 * Starts the recorded-class holder in its initial state and registers an empty handler for each
 * event; no handler emits, so the state stays ClassVideoPlayerInitial.
 */
#include "class_video_player_bloc.h"

namespace zen::classroom {

ClassVideoPlayerBloc::ClassVideoPlayerBloc(QObject *parent) : BlocBase(parent), Bloc(ClassVideoPlayerInitial{})
{
    on<class_video_player::VideoIntialized>([](const class_video_player::VideoIntialized &) {});
    on<class_video_player::VideoPlaying>([](const class_video_player::VideoPlaying &) {});
    on<class_video_player::ToggleVideoSound>([](const class_video_player::ToggleVideoSound &) {});
    on<class_video_player::ToggleOrientation>([](const class_video_player::ToggleOrientation &) {});
}

} // namespace zen::classroom
