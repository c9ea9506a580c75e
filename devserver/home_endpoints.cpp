// Home: the dashboard of a student and the catalogue's main categories. The dashboards live in
// state()["dashboard"] (seed: dashboard.json) by student id, with "default" for students that have
// none of their own and null for a student whose dashboard comes without "data"; the categories in
// state()["main_categories"] (seed: main_categories.json) by type ("1" test series, "2" classroom,
// "4" modules). Both are form POSTs.
#include "dev_server.h"
#include "endpoints.h"

namespace devserver {

namespace {

const Json &stateValue(const DevServer &server, const char *key)
{
    static const Json none;
    const Json &state = server.state();
    const auto it = state.find(key);
    return it != state.end() ? *it : none;
}

bool isKnownUser(const DevServer &server, const QString &userId)
{
    const Json &users = stateValue(server, "users");
    if (userId.isEmpty() || !users.is_array())
        return false;
    const std::string id = userId.toStdString();
    return std::any_of(users.begin(), users.end(), [&](const Json &user) {
        const auto it = user.find("id");
        return it != user.end() && it->is_string() && it->get<std::string>() == id;
    });
}

DevServer::Reply dashboard(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString userId = req.value(QStringLiteral("user_id"));
    // Checked with status 200, as the service does: the client signs the student out on it.
    if (!isKnownUser(server, userId) || server.isSessionExpired(userId))
        return server.jsonReply({{"Success", false}, {"Message", "Session Expired"}});

    const Json &seed = stateValue(server, "dashboard");
    Json answer = Json::object();
    if (seed.is_object()) {
        const auto own = seed.find(userId.toStdString());
        const auto data = own != seed.end() ? own : seed.find("default");
        if (data != seed.end() && !data->is_null())
            answer["data"] = *data;
    }
    answer["Success"] = true;
    answer["Message"] = "Dashboard data found";
    return server.jsonReply(answer);
}

DevServer::Reply mainCategories(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json &seed = stateValue(server, "main_categories");
    const std::string type = req.value(QStringLiteral("type")).toStdString();
    const auto it = seed.is_object() && !type.empty() ? seed.find(type) : seed.end();
    if (!seed.is_object() || it == seed.end() || !it->is_array())
        return server.jsonReply({{"Success", false}, {"Message", "No categories found for this type"}});
    return server.jsonReply({{"data", *it}, {"Success", true}, {"Message", "Categories found"}});
}

} // namespace

void registerHomeEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const DevServer::RecordedRequest &);
    const std::pair<const char *, Handler> endpoints[] = {
        {"dashboard", dashboard},
        {"getactivemaincategories", mainCategories},
    };
    for (const auto &[name, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Post,
                           [&server, handler](const auto &req) { return handler(server, req); });
}

} // namespace devserver
