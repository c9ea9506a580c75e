/*
 * Turns control requests into calls on the server object and reports the outcome as JSON. The
 * entry point matches the action together with its HTTP method, then either calls the server
 * directly or passes the raw body to a helper that parses and checks it. A helper changes the
 * server only after its checks have passed, so a 400 reply leaves the earlier settings in force.
 * What is stored here takes effect later, when the server dispatches ordinary requests.
 */
#include "control_endpoints.h"
#include "endpoint_util.h"

#include <climits>
#include <optional>

namespace devserver {

namespace {

using endpoint_util::utf8;

Json recordedJson(const DevServer::RecordedRequest &r)
{
    // The form becomes a list of pairs rather than an object, so repeated names and their order
    // survive: a=1 followed by a=2 gives [["a","1"],["a","2"]]. Starting from an array also makes
    // an empty form [] instead of null.
    Json form = Json::array();
    for (const auto &[key, value] : r.form)
        form.push_back({utf8(key), utf8(value)});
    Json parts = Json::array();
    for (const MultipartPart &p : r.parts)
        parts.push_back({{"name", utf8(p.name)},
                         {"filename", p.filename ? Json(utf8(*p.filename)) : Json(nullptr)},
                         {"content_type", p.contentType.toStdString()},
                         {"size", p.data.size()},
                         {"data_base64", p.data.toBase64().toStdString()}});
    // "body" is text, with invalid UTF-8 replaced; the exact bytes of a multipart part are found
    // only in its "data_base64".
    return {{"method", utf8(r.method)},
            {"path", utf8(r.path)},
            {"endpoint", utf8(r.endpoint)},
            {"content_type", r.contentType.toStdString()},
            {"body", utf8(QString::fromUtf8(r.body))},
            {"form", std::move(form)},
            {"parts", std::move(parts)}};
}

DevServer::Reply setOverride(DevServer &server, const QByteArray &body)
{
    // Parsing without exceptions yields a discarded value for malformed JSON. That is not an
    // object, so broken syntax and a wrong shape get the same 400.
    const Json in = Json::parse(body.toStdString(), nullptr, false);
    if (!in.is_object() || !in.contains("endpoint") || !in["endpoint"].is_string())
        return server.jsonReply(
            {{"ok", false}, {"error", "expected {\"endpoint\": ..., \"status\", \"body\", \"delay_ms\", \"times\"}"}},
            400);
    DevServer::Override o;
    if (in.contains("times")) {
        // The range is checked as long long before narrowing to int, so a count above INT_MAX is
        // refused instead of wrapping.
        const Json &times = in["times"];
        if (!times.is_number_integer() || times.get<long long>() < 1 || times.get<long long>() > INT_MAX)
            return server.jsonReply({{"ok", false}, {"error", "\"times\" must be a whole number of at least 1"}}, 400);
        o.times = times.get<int>();
    }
    if (in.contains("status") && in["status"].is_number_integer())
        o.status = in["status"].get<int>();
    if (in.contains("delay_ms") && in["delay_ms"].is_number_integer())
        o.delayMs = in["delay_ms"].get<int>();
    // A string is sent as it stands, so it may even be invalid JSON; other values are serialized,
    // for example {"a":1}. An absent or null body leaves the override without one, and then the
    // endpoint's handler still runs.
    if (in.contains("body") && in["body"].is_string())
        o.body = QByteArray::fromStdString(in["body"].get<std::string>());
    else if (in.contains("body") && !in["body"].is_null())
        o.body = QByteArray::fromStdString(in["body"].dump());
    server.setOverride(QString::fromStdString(in["endpoint"].get<std::string>()), std::move(o));
    return server.jsonReply({{"ok", true}});
}

DevServer::Reply setDownloadFault(DevServer &server, const QByteArray &body)
{
    const Json in = Json::parse(body.toStdString(), nullptr, false);
    const auto bad = [&server](const char *why) { return server.jsonReply({{"ok", false}, {"error", why}}, 400); };
    if (!in.is_object() || !in.contains("path") || !in["path"].is_string() ||
        !in["path"].get<std::string>().starts_with("/"))
        return bad("expected {\"path\": \"/media/...\", \"status\", \"cut_after\", \"no_length\", "
                   "\"bytes_per_second\", \"times\"}");
    // Has three outcomes: nullopt for a wrong type or range, min - 1 for an absent key, otherwise
    // the value. An absent "status" thus gives 99 and an absent "cut_after" gives -1, which the
    // assignments below recognise as below the minimum.
    const auto whole = [&in](const char *name, long long min, long long max) -> std::optional<long long> {
        if (!in.contains(name))
            return min - 1; // absent
        const Json &v = in[name];
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
            return std::nullopt;
        return v.get<long long>();
    };
    DownloadFault f;
    const auto status = whole("status", 100, 599);
    const auto cut = whole("cut_after", 0, LLONG_MAX - 1);
    const auto rate = whole("bytes_per_second", 1, LLONG_MAX - 1);
    const auto times = whole("times", 1, INT_MAX);
    if (!status || !cut || !rate || !times)
        return bad("\"status\" (100-599), \"cut_after\" (0 or more), \"bytes_per_second\" and \"times\" (1 or "
                   "more) are whole numbers");
    if (in.contains("no_length") && !in["no_length"].is_boolean())
        return bad("\"no_length\" is true or false");
    // Absent values turn into the neutral settings here: 0 for status, rate and times, -1 for the
    // cut, because a cut after 0 bytes is a valid request. With times at 0 the fault is not
    // counted down and stays until it is replaced or cleared.
    f.status = *status >= 100 ? int(*status) : 0;
    f.cutAfter = *cut >= 0 ? *cut : -1;
    f.bytesPerSecond = *rate >= 1 ? *rate : 0;
    f.times = *times >= 1 ? int(*times) : 0;
    f.noLength = in.value("no_length", false);
    server.setDownloadFault(QString::fromStdString(in["path"].get<std::string>()), f);
    return server.jsonReply({{"ok", true}});
}

// This only marks the user id; an id without a known user is accepted too.
DevServer::Reply expireSession(DevServer &server, const QByteArray &body)
{
    const Json in = Json::parse(body.toStdString(), nullptr, false);
    if (!in.is_object() || !in.contains("user_id") || !in["user_id"].is_string() ||
        in["user_id"].get<std::string>().empty())
        return server.jsonReply({{"ok", false}, {"error", "expected {\"user_id\": \"...\"}"}}, 400);
    server.expireSession(QString::fromStdString(in["user_id"].get<std::string>()));
    return server.jsonReply({{"ok", true}});
}

} // namespace

// A known action sent with the wrong method falls through to the final 404, just like an unknown
// action.
DevServer::Reply controlReply(DevServer &server, const QString &action, const DevServer::RecordedRequest &req)
{
    const bool post = req.method == QLatin1String("POST");
    const bool get = req.method == QLatin1String("GET");
    if (action == QLatin1String("override") && post)
        return setOverride(server, req.body);
    if (action == QLatin1String("expire-session") && post)
        return expireSession(server, req.body);
    if (action == QLatin1String("clear-overrides") && post) {
        server.clearOverrides();
        return server.jsonReply({{"ok", true}});
    }
    if (action == QLatin1String("requests") && get) {
        Json list = Json::array();
        // Control requests return before the recording step, so reading this list does not
        // lengthen it.
        for (const auto &r : server.requests())
            list.push_back(recordedJson(r));
        return server.jsonReply(list);
    }
    if (action == QLatin1String("download-fault") && post)
        return setDownloadFault(server, req.body);
    if (action == QLatin1String("clear-download-faults") && post) {
        server.clearDownloadFaults();
        return server.jsonReply({{"ok", true}});
    }
    if (action == QLatin1String("transfers") && get) {
        const TransferCounter c = server.transfers();
        return server.jsonReply({{"active", c.active}, {"peak", c.peak}, {"started", c.started}});
    }
    if (action == QLatin1String("reset-transfers") && post) {
        server.resetTransfers();
        return server.jsonReply({{"ok", true}});
    }
    if (action == QLatin1String("state") && get)
        return server.jsonReply(server.publicState());
    if (action == QLatin1String("reset") && post) {
        server.reset();
        return server.jsonReply({{"ok", true}});
    }
    return server.jsonReply({{"ok", false}, {"error", "unknown control request or wrong method"}}, 404);
}

} // namespace devserver
