#pragma once
// "/__control/..." requests, through which tests and demos steer the stand-in from outside its
// process: overrides, the recorded requests, the state and its reset. They are not recorded.
#include "dev_server.h"

namespace devserver {

DevServer::Reply controlReply(DevServer &server, const QString &action, const DevServer::RecordedRequest &req);

} // namespace devserver
