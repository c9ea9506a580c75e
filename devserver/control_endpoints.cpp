#include "control_endpoints.h"

#include <climits>

namespace devserver {

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

Json recordedJson(const DevServer::RecordedRequest &r)
{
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
    const Json in = Json::parse(body.toStdString(), nullptr, false);
    if (!in.is_object() || !in.contains("endpoint") || !in["endpoint"].is_string())
        return server.jsonReply(
            {{"ok", false}, {"error", "expected {\"endpoint\": ..., \"status\", \"body\", \"delay_ms\", \"times\"}"}},
            400);
    DevServer::Override o;
    if (in.contains("times")) {
        const Json &times = in["times"];
        if (!times.is_number_integer() || times.get<long long>() < 1 || times.get<long long>() > INT_MAX)
            return server.jsonReply({{"ok", false}, {"error", "\"times\" must be a whole number of at least 1"}}, 400);
        o.times = times.get<int>();
    }
    if (in.contains("status") && in["status"].is_number_integer())
        o.status = in["status"].get<int>();
    if (in.contains("delay_ms") && in["delay_ms"].is_number_integer())
        o.delayMs = in["delay_ms"].get<int>();
    if (in.contains("body") && in["body"].is_string())
        o.body = QByteArray::fromStdString(in["body"].get<std::string>());
    else if (in.contains("body") && !in["body"].is_null())
        o.body = QByteArray::fromStdString(in["body"].dump());
    server.setOverride(QString::fromStdString(in["endpoint"].get<std::string>()), std::move(o));
    return server.jsonReply({{"ok", true}});
}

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
        for (const auto &r : server.requests())
            list.push_back(recordedJson(r));
        return server.jsonReply(list);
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
