#pragma once
// The stand-in's password records, shared by the areas that set or check a student's password
// (sign-in, registration, recovery, change of password). A record is {"salt": 32 hex digits,
// "sha256": hex of sha256(salt + password)} under the user's "password" key; no password is kept in
// clear.
#include "dev_server.h"

#include <QString>

namespace devserver {

// A new record for `password`, with a fresh random salt.
Json newPasswordRecord(const QString &password);

// Whether `password` is the one recorded under the user's "password" key (false without a record).
bool passwordMatches(const Json &user, const QString &password);

} // namespace devserver
