#pragma once
// Video ids of the video-hosting service in links of that service.
//
// The id check is shared by every conversion of a link into an id: an id is 11 characters of
// letters, digits, "_" and "-", and whatever follows those 11 characters does not matter (a watch
// link may carry "&t=10" or other keys after the id).
#include <QString>
#include <QStringView>
#include <optional>

namespace zen::media::VideoHostingLink {

// True when `text` is exactly one id.
bool isVideoId(QStringView text);

// The id that `text` begins with: its first 11 characters when they are id characters, whatever
// follows; none otherwise (fewer than 11, or a "+", "." ... among them).
std::optional<QString> leadingVideoId(QStringView text);

// The id in a link of the service, none for any other text. The link is trimmed and read as an
// http or https address (host case-insensitive, path and query case-sensitive):
//  - youtube.com, www.youtube.com, m.youtube.com:
//      /watch?v=<id> (the key "v" anywhere in the query), /embed/<id>, /shorts/<id>, /live/<id>,
//      /v/<id>;
//  - youtube-nocookie.com, www.youtube-nocookie.com: /embed/<id>;
//  - youtu.be: /<id>.
// The id goes through leadingVideoId (what follows it in its path segment or query value is ignored).
std::optional<QString> videoIdFromLink(const QString &link);

// The id of a class video's hosting link, by the classroom player's own, stricter rules:
//  - a text of exactly 11 characters that does not contain "http" is the id itself, as given;
//  - otherwise the trimmed text must begin (case-sensitively) with one of five https forms, the id
//    right after it: https://[www.|m.]youtube.com/watch?v=, https://[www.|m.]youtube.com/embed/,
//    https://youtube-nocookie.com/embed/ (no sub-domain), https://youtu.be/,
//    https://[www.|m.]youtube.com/shorts/, https://[music.]youtube.com/watch[?]v=.
// A key before "v", plain http, another host or a short id give none.
std::optional<QString> classVideoIdFromLink(const QString &text);

} // namespace zen::media::VideoHostingLink
