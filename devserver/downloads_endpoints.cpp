// Free downloads: the download categories (a GET) and the documents of one category (a form POST
// with "id"). Seed: data/downloads.json, state()["downloads"]:
//  - "categories": the categories in the order to show (one comes without "id");
//  - "documents": category id -> its documents ("0" holds those of the category without an id,
//    which the client asks for as "0"). A category id missing here is refused with a "Message".
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

namespace devserver {

namespace {

using endpoint_util::member;

const Json &downloads(const DevServer &server)
{
    static const Json none = Json::object();
    const Json &state = server.state();
    const auto it = state.find("downloads");
    return it != state.end() && it->is_object() ? *it : none;
}

DevServer::Reply categories(DevServer &server, const DevServer::RecordedRequest &)
{
    const Json *list = member(downloads(server), "categories");
    if (!list || !list->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No download categories found"}});
    return server.jsonReply({{"data", *list}, {"Success", true}, {"Message", "Download categories found"}});
}

DevServer::Reply documents(DevServer &server, const DevServer::RecordedRequest &req)
{
    const std::string id = req.value(QStringLiteral("id")).toStdString();
    const Json *all = member(downloads(server), "documents");
    const Json *list = id.empty() || !all ? nullptr : member(*all, id);
    if (!list || !list->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No downloads found for this category"}});
    return server.jsonReply({{"data", *list}, {"Success", true}, {"Message", "Downloads found"}});
}

} // namespace

void registerDownloadsEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("getdownloadcategory"), DevServer::Get,
                       [&server](const auto &req) { return categories(server, req); });
    server.addEndpoint(QStringLiteral("getdownloads"), DevServer::Post,
                       [&server](const auto &req) { return documents(server, req); });
}

} // namespace devserver
