/*
 * Registers an empty handler for ToggleOrientation, so neither the state nor m_appBarShown
 * changes.
 */
#include "class_youtube_player_dart_bloc.h"

namespace zen::classroom {

ClassYoutubePlayerDartBloc::ClassYoutubePlayerDartBloc(QObject *parent)
    : BlocBase(parent), Bloc(ClassYoutubePlayerDartInitial{})
{
    on<ToggleOrientation>([](const ToggleOrientation &) {});
}

} // namespace zen::classroom
