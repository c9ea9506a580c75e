#pragma once
// The start-up of the client, in the order Qt needs: the embedded browser before the application
// object, the OpenGL scene graph before the first window, then the service locator, the browser
// environment, the media engine and the window. A step that fails is logged and shown in a plain
// error window.
#include <functional>

class QQuickWindow;
class QQuickWebEngineProfile;

namespace zen {

struct StartupOptions {
    // Called once the window has shown its first frame (the start-up benchmark's probe uses it).
    std::function<void(QQuickWindow *)> onFirstFrame;
};

// Runs the client; returns the process's exit code.
int runApplication(int argc, char **argv, const StartupOptions &options = {});

// The process-wide embedded-browser environment: one profile, made at the first call (the first page
// that needs it) and kept until the process ends; every in-app web page uses it (QML:
// `WebViewEnvironment` in module Zenvaro.Web).
QQuickWebEngineProfile *webViewEnvironment();

// Makes the environment importable by QML pages as the singleton `WebViewEnvironment` of module
// Zenvaro.Web (start-up does it; tests of pages with a web view too). Call once, before the pages load.
void registerWebViewEnvironment();

} // namespace zen
