// Information pages: the institute's about pages, each student's notifications and order history.
// Everything is read-only and lives in state()["info"] (seed: data/info.json):
//  - "pages": page id -> the page's sections ({"id", "title", "page_content"}, HTML);
//  - "notifications": user id -> that student's notifications (a student missing here has none);
//  - "orders": user id -> that student's orders (likewise).
// All three are form POSTs.
#include "dev_server.h"
#include "endpoints.h"

namespace devserver {

namespace {

// The list under state()["info"][group][key], or null when there is none.
const Json &entry(const DevServer &server, const char *group, const QString &key)
{
    static const Json none;
    const Json &state = server.state();
    const auto info = state.find("info");
    if (info == state.end() || !info->is_object())
        return none;
    const auto lists = info->find(group);
    if (lists == info->end() || !lists->is_object() || key.isEmpty())
        return none;
    const auto it = lists->find(key.toStdString());
    return it != lists->end() && it->is_array() ? *it : none;
}

DevServer::Reply page(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json &sections = entry(server, "pages", req.value(QStringLiteral("id")));
    if (sections.is_null())
        return server.jsonReply({{"Success", false}, {"Message", "Page not found"}});
    return server.jsonReply({{"data", sections}, {"Success", true}, {"Message", "Page found"}});
}

// A student without a list of their own (nobody signed in, "0", too) gets an empty one.
DevServer::Reply perStudent(DevServer &server, const char *group, const QString &userId, const char *found)
{
    const Json &list = entry(server, group, userId);
    return server.jsonReply({{"data", list.is_null() ? Json::array() : list}, {"Success", true}, {"Message", found}});
}

DevServer::Reply notifications(DevServer &server, const DevServer::RecordedRequest &req)
{
    return perStudent(server, "notifications", req.value(QStringLiteral("user_id")), "Notifications found");
}

DevServer::Reply orders(DevServer &server, const DevServer::RecordedRequest &req)
{
    return perStudent(server, "orders", req.value(QStringLiteral("userid")), "Orders found");
}

} // namespace

void registerInfoEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const DevServer::RecordedRequest &);
    const std::pair<const char *, Handler> endpoints[] = {
        {"getallotherpages", page},
        {"userNotification", notifications},
        {"myorders", orders},
    };
    for (const auto &[name, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Post,
                           [&server, handler](const auto &req) { return handler(server, req); });
}

} // namespace devserver
