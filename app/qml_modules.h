#pragma once
class QQmlEngine;

namespace zen {
// Links the client's QML modules into the program and makes them importable by `engine`.
void registerQmlModules(QQmlEngine &engine);
} // namespace zen
