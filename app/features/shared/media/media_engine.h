#pragma once
// Process-wide set-up of the media engine (libmpv). Start-up calls it once, after the application
// object exists (Qt resets the C locale when it is created) and before the first window is shown.
namespace zen::media {

// Sets LC_NUMERIC to "C" (libmpv refuses to start under any other numeric locale) and forces the
// OpenGL scene-graph backend, which the video item renders through. The library itself is opened
// by the first player (engine/mpv_library.h): opening it costs more than the rest of the start.
void initialiseMediaEngine();

} // namespace zen::media
