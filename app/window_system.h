#pragma once
// How the client's windows draw, set once before the application object exists. The client and
// the window benchmarks call it, so that what is measured draws as the client does.

namespace zen {

// The OpenGL scene graph (the embedded browser and the video item render through it), text drawn
// from the font engine's own glyphs, and a frame started as soon as a window asks for one.
void prepareWindowSystem();

} // namespace zen
