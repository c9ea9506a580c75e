#pragma once
// The start-up of the client, in the order Qt needs: the embedded browser before the application
// object, the OpenGL scene graph before the first window, then the service locator, the browser
// environment, the media engine and the window. A step that fails is logged and shown in a plain
// error window.
#include <functional>

class QQuickWindow;

namespace zen {

struct StartupOptions {
    // Called once the window has shown its first frame (the start-up benchmark's probe uses it).
    std::function<void(QQuickWindow *)> onFirstFrame;
};

// Runs the client; returns the process's exit code.
int runApplication(int argc, char **argv, const StartupOptions &options = {});

} // namespace zen
