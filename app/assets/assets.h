#pragma once
// The fonts shipped with the client. The artwork itself needs no set-up: it is compiled in
// and reachable under qrc:/assets/... as soon as the program links zenvaro_assets.

namespace zen {

// Registers the shipped "Montserrat" and "Pacifico" faces with the application's font
// database. Call once after the QGuiApplication exists and before any QML is loaded.
void loadFonts();

} // namespace zen
