#pragma once
// Logging categories of the client. Debug lines are compiled out of release builds
// (QT_NO_DEBUG_OUTPUT) and every category is silenced there, so a release build prints nothing.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNetwork) // "BODY: " / "RESPONSE: " lines and request errors
Q_DECLARE_LOGGING_CATEGORY(lcApp)     // start-up, settings
Q_DECLARE_LOGGING_CATEGORY(lcState)   // state holders and their progress lines
Q_DECLARE_LOGGING_CATEGORY(lcRepo)    // errors caught by repositories
Q_DECLARE_LOGGING_CATEGORY(lcNav)     // router
Q_DECLARE_LOGGING_CATEGORY(lcMedia)   // media engine and stream resolver
Q_DECLARE_LOGGING_CATEGORY(lcUtil)    // helpers (device id, share, caches)
Q_DECLARE_LOGGING_CATEGORY(lcPayment) // the payment road: gateway answers, reports kept and re-sent
