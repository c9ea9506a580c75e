#pragma once
// libmpv is opened when a player first needs it, not when the program starts (see
// mpv_library.cpp). Every mpv_* function of <mpv/client.h> and <mpv/render.h> that the client
// calls is defined there and opens the library on its first call.
namespace zen::media {

// Opens libmpv if that has not been tried yet; true when it is loaded and speaks the client API
// this program was built against. A failure is logged once.
bool mpvLibraryAvailable();

} // namespace zen::media
