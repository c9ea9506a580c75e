#pragma once
// The classroom's per-user state, for the other areas of the stand-in: the test series' "subscribe"
// (product type "video") subscribes through classroomSubscribe, and its "study_type_details" for
// "video_series" answers with classroomSeries, so a subscription shows as "is_subscribed" 1 in the
// class-series list and in the series detail alike.
//
// Subscriptions live in state()["classroom"]["subscriptions"][<user id>], an array of series ids
// (seed: devserver/data/classroom.json); a reset brings back the seeded ones.
#include "dev_server.h"

#include <QString>

namespace devserver {

// Subscribes the user to the class series; false (and nothing stored) when there is no such series
// or the user id is empty. Subscribing twice keeps one entry.
bool classroomSubscribe(DevServer &server, const QString &userId, const QString &seriesId);

bool classroomIsSubscribed(const DevServer &server, const QString &userId, const QString &seriesId);

// The class series as the client reads it, for that user: the seventeen keys in the client's order
// (those the seed leaves out stay absent) with "is_subscribed" 1 or 0 by the user's subscriptions,
// or left out for the series seeded without it. Null when there is no such series.
Json classroomSeries(DevServer &server, const QString &userId, const QString &seriesId);

} // namespace devserver
