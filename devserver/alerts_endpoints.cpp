// Alerts: the latest alerts (a POST without body), the job, exam and institute categories (GETs) and
// the alerts of one category (form POSTs with "id"). Seed: data/alerts.json, state()["alerts"]:
//  - "latest": the latest alerts as the service sends them (a null element, a numeric
//    "created_date", an item without "image" included);
//  - "categories": "job", "exam", "institute" -> the categories of that kind (one job category comes
//    without "id");
//  - "alerts": the same kinds -> category id -> its alerts ("0" holds those of the category without
//    an id). An id missing there is refused with a "Message".
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

namespace devserver {

namespace {

using endpoint_util::member;

const Json &alerts(const DevServer &server)
{
    static const Json none = Json::object();
    const Json &state = server.state();
    const auto it = state.find("alerts");
    return it != state.end() && it->is_object() ? *it : none;
}

DevServer::Reply latest(DevServer &server)
{
    const Json *list = member(alerts(server), "latest");
    if (!list || !list->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No alerts found"}});
    return server.jsonReply({{"data", *list}, {"Success", true}, {"Message", "Latest alerts found"}});
}

DevServer::Reply categories(DevServer &server, const std::string &kind)
{
    const Json *all = member(alerts(server), "categories");
    const Json *list = all ? member(*all, kind) : nullptr;
    if (!list || !list->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No categories found"}});
    return server.jsonReply({{"data", *list}, {"Success", true}, {"Message", "Categories found"}});
}

DevServer::Reply ofCategory(DevServer &server, const std::string &kind, const DevServer::RecordedRequest &req)
{
    const std::string id = req.value(QStringLiteral("id")).toStdString();
    const Json *all = member(alerts(server), "alerts");
    const Json *byId = all ? member(*all, kind) : nullptr;
    const Json *list = id.empty() || !byId ? nullptr : member(*byId, id);
    if (!list || !list->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No alerts found for this category"}});
    return server.jsonReply({{"data", *list}, {"Success", true}, {"Message", "Alerts found"}});
}

} // namespace

void registerAlertsEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("getlatestalerts"), DevServer::Post,
                       [&server](const auto &) { return latest(server); });
    const std::pair<const char *, const char *> categoryLists[] = {
        {"getjobalertcategory", "job"},
        {"getexamalertscategory", "exam"},
        {"getinstitutealertcategory", "institute"},
    };
    for (const auto &[name, kind] : categoryLists)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Get,
                           [&server, kind = std::string(kind)](const auto &) { return categories(server, kind); });
    const std::pair<const char *, const char *> alertLists[] = {
        {"getjobs", "job"},
        {"getexams", "exam"},
        {"getinstitutes", "institute"},
    };
    for (const auto &[name, kind] : alertLists)
        server.addEndpoint(
            QString::fromLatin1(name), DevServer::Post,
            [&server, kind = std::string(kind)](const auto &req) { return ofCategory(server, kind, req); });
}

} // namespace devserver
