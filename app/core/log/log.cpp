#include "log.h"

#ifdef ZEN_RELEASE_BUILD
// QtFatalMsg as the lowest enabled level switches off debug, info, warning and critical output.
#define ZEN_LOG_CATEGORY(name, id) Q_LOGGING_CATEGORY(name, id, QtFatalMsg)
#else
#define ZEN_LOG_CATEGORY(name, id) Q_LOGGING_CATEGORY(name, id)
#endif

ZEN_LOG_CATEGORY(lcNetwork, "zenvaro.network")
ZEN_LOG_CATEGORY(lcApp, "zenvaro.app")
ZEN_LOG_CATEGORY(lcState, "zenvaro.state")
ZEN_LOG_CATEGORY(lcRepo, "zenvaro.repository")
ZEN_LOG_CATEGORY(lcNav, "zenvaro.navigation")
ZEN_LOG_CATEGORY(lcMedia, "zenvaro.media")
ZEN_LOG_CATEGORY(lcUtil, "zenvaro.util")
ZEN_LOG_CATEGORY(lcPayment, "zenvaro.payment")
