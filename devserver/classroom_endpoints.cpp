// Classroom: the class-series list, the content tree (groups, units, topics, videos), the live
// session, the meeting credentials and the purchase road (cart, discount codes, payment token,
// payment report). Everything lives in state()["classroom"] (seed: data/classroom.json):
//  - "series": the class series as the client reads them, plus two stand-in keys: "_kind" (the list
//    "combo" or "indivisual" they appear in) and "_subscription" ("per_user": "is_subscribed" is 1 or
//    0 by "subscriptions"; "absent": the key is left out);
//  - "content": series id -> its groups, each with "units", each with "topics", each with "videos"
//    (null: the reply has no group list; a series missing here is answered with a JSON null);
//  - "sessions": series id -> its live session; "zoom_credentials": dummy meeting credentials;
//  - "subscriptions": user id -> series ids; "carts": user id -> order ids; "orders": order id ->
//    the cart fields, the latest payment token with its amount and callback address, the accepted
//    payment report and its transaction ("paid_transaction"); "discount_codes"; "next_order_id";
//  - "payment_reports": every report received, accepted or not.
#include "classroom_state.h"
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"
#include "payment_state.h"

#include <QRandomGenerator>

#include <cmath>

namespace devserver {

namespace {

using endpoint_util::declined;
using endpoint_util::ensure;
using endpoint_util::text;
using endpoint_util::utf8;

const char *const kSeriesKeys[] = {
    "id",          "cat_id",         "title",          "enddate", "expiry_date", "type",          "image",
    "description", "total_videos",   "language",       "price",   "dis_price",   "is_subscribed", "zoompoll",
    "isZoom",      "video_duration", "discount_coupon"};
const char *const kGroupKeys[] = {"id", "groupname", "series_id", "count"};
const char *const kUnitKeys[] = {"id", "unitname", "series_id", "count"};
const char *const kTopicKeys[] = {"id", "topicname", "series_id", "count"};
const char *const kVideoKeys[] = {"id",         "count",        "series_name",    "video_title", "video_description",
                                  "video",      "image",        "video_duration", "name",        "video_download_pdf",
                                  "is_youtube", "youtube_link", "video_urltype"};

// Makes sure the area holds every container it uses, so that no handler inserts a key later (an
// insertion into the ordered state may move the values that a handler points at).
Json &classroomArea(DevServer &server)
{
    Json &classroom = ensure(server.state(), "classroom", Json::object());
    ensure(classroom, "series", Json::array());
    ensure(classroom, "content", Json::object());
    ensure(classroom, "sessions", Json::object());
    ensure(classroom, "zoom_credentials", Json::object());
    ensure(classroom, "subscriptions", Json::object());
    ensure(classroom, "discount_codes", Json::object());
    ensure(classroom, "carts", Json::object());
    ensure(classroom, "orders", Json::object());
    ensure(classroom, "payment_reports", Json::array());
    ensure(classroom, "applied_discounts", Json::object());
    if (!classroom["next_order_id"].is_number_integer())
        classroom["next_order_id"] = 1027;
    return classroom;
}

const Json *findById(const Json &list, const QString &id)
{
    if (!list.is_array() || id.isEmpty())
        return nullptr;
    for (const Json &item : list)
        if (item.is_object() && text(item, "id") == id)
            return &item;
    return nullptr;
}

// The item as the client reads it: only its own keys, in the client's order, as seeded.
template <size_t N>
Json record(const Json &seed, const char *const (&keys)[N])
{
    Json out = Json::object();
    for (const char *key : keys) {
        const auto it = seed.find(key);
        if (it != seed.end())
            out[key] = *it;
    }
    return out;
}

bool subscribed(const Json &classroom, const QString &userId, const QString &seriesId)
{
    const auto subs = classroom.find("subscriptions");
    if (subs == classroom.end() || !subs->is_object())
        return false;
    const auto list = subs->find(utf8(userId));
    if (list == subs->end() || !list->is_array())
        return false;
    for (const Json &id : *list)
        if (id.is_string() && QString::fromStdString(id.get<std::string>()) == seriesId)
            return true;
    return false;
}

Json seriesRecord(const Json &classroom, const Json &seed, const QString &userId)
{
    Json out = Json::object();
    for (const char *key : kSeriesKeys) {
        if (qstrcmp(key, "is_subscribed") == 0) {
            if (text(seed, "_subscription") != QLatin1String("absent"))
                out[key] = subscribed(classroom, userId, text(seed, "id")) ? 1 : 0;
            continue;
        }
        const auto it = seed.find(key);
        if (it != seed.end())
            out[key] = *it;
    }
    return out;
}

// Every group of every series, with the series it belongs to.
template <typename Visit>
void forEachGroup(const Json &classroom, Visit visit)
{
    for (const auto &[seriesId, groups] : classroom["content"].items()) {
        if (!groups.is_array())
            continue;
        for (const Json &group : groups)
            if (group.is_object())
                visit(group);
    }
}

// Ids are unique across the seed, so the tree is searched by them alone: a unit seeded without a
// series id is reached with the series id "" that the client then sends.
const Json *findGroup(const Json &classroom, const QString &groupId)
{
    const Json *found = nullptr;
    forEachGroup(classroom, [&](const Json &group) {
        if (!found && text(group, "id") == groupId)
            found = &group;
    });
    return found;
}

// The child list under `key` of a tree item, or none.
const Json *children(const Json *item, const char *key)
{
    if (!item)
        return nullptr;
    const auto it = item->find(key);
    return it != item->end() ? &*it : nullptr;
}

const Json *findUnit(const Json &classroom, const QString &groupId, const QString &unitId)
{
    const Json *units = children(findGroup(classroom, groupId), "units");
    return units ? findById(*units, unitId) : nullptr;
}

const Json *findTopic(const Json &classroom, const QString &groupId, const QString &unitId, const QString &topicId)
{
    const Json *topics = children(findUnit(classroom, groupId, unitId), "topics");
    return topics ? findById(*topics, topicId) : nullptr;
}

// A list reply: the list under `key` (left out when the seed has none), "Success", "Message".
template <size_t N>
DevServer::Reply listReply(const DevServer &server, const char *key, const Json *items, const char *const (&keys)[N],
                           const char *found, const char *none)
{
    Json reply = Json::object();
    if (items && items->is_array()) {
        Json list = Json::array();
        for (const Json &item : *items)
            list.push_back(record(item, keys));
        reply[key] = std::move(list);
    }
    reply["Success"] = true;
    reply["Message"] = items && items->is_array() && !items->empty() ? found : none;
    return server.jsonReply(reply);
}

DevServer::Reply seriesList(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json &classroom = classroomArea(server);
    const QString kind = req.value(QStringLiteral("type"));
    if (kind != QLatin1String("combo") && kind != QLatin1String("indivisual"))
        return declined(server, "Invalid series type");
    const QString catId = req.value(QStringLiteral("catid"));
    const QString userId = req.value(QStringLiteral("user_id"));
    Json list = Json::array();
    for (const Json &seed : classroom["series"])
        if (text(seed, "cat_id") == catId && text(seed, "_kind") == kind)
            list.push_back(seriesRecord(classroom, seed, userId));
    const char *message = list.empty() ? "No series found" : "Series found";
    return server.jsonReply({{"data", std::move(list)}, {"Success", true}, {"Message", message}});
}

DevServer::Reply groups(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json &content = classroomArea(server)["content"];
    const auto it = content.find(utf8(req.value(QStringLiteral("series_id"))));
    // The service answers a series it has no content for with a bare null.
    if (it == content.end())
        return DevServer::Reply{200, "null", "application/json"};
    return listReply(server, "video_groups", &*it, kGroupKeys, "Groups found", "No groups yet");
}

DevServer::Reply units(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *group = findGroup(classroomArea(server), req.value(QStringLiteral("groupid")));
    if (!group)
        return declined(server, "No units found");
    return listReply(server, "video_units", children(group, "units"), kUnitKeys, "Units found", "No units yet");
}

DevServer::Reply topics(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *unit =
        findUnit(classroomArea(server), req.value(QStringLiteral("groupid")), req.value(QStringLiteral("unitid")));
    if (!unit)
        return declined(server, "No topics found");
    return listReply(server, "video_topics", children(unit, "topics"), kTopicKeys, "Topics found", "No topics yet");
}

DevServer::Reply videos(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json *topic = findTopic(classroomArea(server), req.value(QStringLiteral("groupid")),
                                  req.value(QStringLiteral("unitid")), req.value(QStringLiteral("topicid")));
    if (!topic)
        return declined(server, "No videos found");
    return listReply(server, "data", children(topic, "videos"), kVideoKeys, "Videos found", "No videos yet");
}

DevServer::Reply session(DevServer &server, const DevServer::RecordedRequest &req)
{
    const Json &sessions = classroomArea(server)["sessions"];
    const auto it = sessions.find(utf8(req.value(QStringLiteral("series_id"))));
    if (it == sessions.end() || !it->is_object())
        return server.jsonReply(
            {{"data", nullptr}, {"Success", false}, {"Message", "No live classes scheduled for this series"}});
    return server.jsonReply({{"data", *it}, {"Success", true}, {"Message", "Live class found"}});
}

DevServer::Reply credentials(DevServer &server, const DevServer::RecordedRequest &)
{
    return server.jsonReply({{"action", "get_zoom_credential"},
                             {"Success", true},
                             {"Message", "Credentials found"},
                             {"data", classroomArea(server)["zoom_credentials"]}});
}

DevServer::Reply addToCart(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json &classroom = classroomArea(server);
    const QString userId = req.value(QStringLiteral("user_id"));
    const bool product = !req.value(QStringLiteral("video_series_id")).isEmpty() ||
                         !req.value(QStringLiteral("series_id")).isEmpty() ||
                         !req.value(QStringLiteral("study_material_id")).isEmpty() ||
                         !req.value(QStringLiteral("support_notes_id")).isEmpty();
    if (userId.isEmpty() || userId == QLatin1String("0"))
        return declined(server, "Please log in to add to cart");
    if (!product)
        return declined(server, "Please select a product");

    const qint64 orderId = classroom["next_order_id"].get<qint64>();
    classroom["next_order_id"] = orderId + 1;
    Json order = Json::object();
    order["order_id"] = orderId;
    for (const auto &[key, value] : req.form)
        order[utf8(key)] = utf8(value);
    order["payment_reports"] = Json::array();
    classroom["orders"][std::to_string(orderId)] = std::move(order);
    Json &cart = classroom["carts"][utf8(userId)];
    if (!cart.is_array())
        cart = Json::array();
    cart.push_back(orderId);
    return server.jsonReply(
        {{"Success", true}, {"Message", "Added to cart successfully"}, {"data", {{"ORDER_ID", orderId}}}});
}

// Two decimals; a whole amount goes out as a JSON integer, as the service writes it.
Json money(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    if (rounded == std::trunc(rounded) && std::fabs(rounded) < 1e15)
        return Json(static_cast<qint64>(rounded));
    return Json(rounded);
}

std::string moneyText(const Json &value)
{
    return value.is_number_float() ? QString::number(value.get<double>(), 'g', 15).toStdString() : value.dump();
}

DevServer::Reply applyDiscount(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json &classroom = classroomArea(server);
    const QString code = req.value(QStringLiteral("name"));
    const QString userId = req.value(QStringLiteral("user_id"));
    bool ok = false;
    const double price = req.value(QStringLiteral("price")).trimmed().toDouble(&ok);
    const Json &codes = classroom["discount_codes"];
    const auto rule = codes.find(utf8(code));
    if (code.isEmpty() || rule == codes.end() || !rule->is_object())
        return server.jsonReply({{"Message", "Invalid discount code"}, {"Success", false}});
    if (!ok || !std::isfinite(price) || price < 0)
        return server.jsonReply({{"Message", "Invalid price"}, {"Success", false}});

    double off = 0;
    if (rule->contains("amount"))
        off = (*rule)["amount"].get<double>();
    else if (rule->contains("percent"))
        off = price * (*rule)["percent"].get<double>() / 100.0;
    const Json offJson = money(off);
    const Json finalJson = money(std::max(0.0, price - offJson.get<double>()));
    classroom["applied_discounts"][utf8(userId)] = {{"code", utf8(code)},
                                                    {"price", utf8(req.value(QStringLiteral("price")))}};
    return server.jsonReply(
        {{"Message", "Discount code applied successfully"},
         {"Success", true},
         {"carttotal", moneyText(finalJson)},
         {"data", {{"code", utf8(code)}, {"payment_status", 0}, {"price", offJson}, {"final_price", finalJson}}}});
}

Json *orderOf(Json &classroom, const QString &orderId, const QString &userId)
{
    Json &orders = classroom["orders"];
    const auto it = orders.find(utf8(orderId));
    if (orderId.isEmpty() || it == orders.end() || text(*it, "user_id") != userId)
        return nullptr;
    return &*it;
}

DevServer::Reply paymentToken(DevServer &server, const DevServer::RecordedRequest &req)
{
    Json &classroom = classroomArea(server);
    const QString userId = req.value(QStringLiteral("user_id"));
    const QString orderId = req.value(QStringLiteral("order_id"));
    const QString price = req.value(QStringLiteral("price"));
    Json *order = orderOf(classroom, orderId, userId);
    if (!order)
        return declined(server, "Order not found");
    if (price.trimmed().isEmpty())
        return declined(server, "Invalid amount");

    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    const std::string token = raw.toHex().toStdString();
    // The stand-in checkout accepts only this token, for this amount, and answers to this address.
    (*order)["txn_token"] = token;
    (*order)["txn_amount"] = utf8(price);
    (*order)["callback_url"] = utf8(req.value(QStringLiteral("callback_url")));
    const Json data = {{"MID", utf8(req.value(QStringLiteral("mid")))},
                       {"ORDER_ID", utf8(orderId)},
                       {"CUST_ID", "CUST" + utf8(userId)},
                       {"INDUSTRY_TYPE_ID", "Retail"},
                       {"TXN_AMOUNT", utf8(price)},
                       {"WEBSITE", "WEBSTAGING"},
                       {"EMAIL", utf8(req.value(QStringLiteral("email")))},
                       {"CALLBACK_URL", utf8(req.value(QStringLiteral("callback_url")))},
                       {"TXN_TOKEN", token}};
    return server.jsonReply({{"Success", true}, {"Message", "Token generated"}, {"data", data}});
}

// A report is accepted only for a transaction that the gateway's callback received as successful
// for that order; the same report again is accepted once more without a second record, and another
// transaction for an order already paid is refused.
DevServer::Reply paymentReport(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString orderId = req.value(QStringLiteral("order_id"));
    const QString transactionId = req.value(QStringLiteral("transaction_id"));
    // Asked first: the gateway's records may be created on the way, which may move the areas.
    const bool succeeded = paymentSucceeded(server, orderId, transactionId);
    Json &classroom = classroomArea(server);
    Json report = Json::object();
    for (const auto &[key, value] : req.form)
        report[utf8(key)] = utf8(value);
    classroom["payment_reports"].push_back(report);
    Json *order = orderOf(classroom, orderId, req.value(QStringLiteral("user_id")));
    if (!order)
        return declined(server, "Order not found");
    const QString paid = text(*order, "paid_transaction");
    if (!paid.isEmpty())
        return paid == transactionId ? server.jsonReply({{"Success", true}, {"Message", "Payment already updated"}})
                                     : declined(server, "Order already paid");
    if (!succeeded)
        return declined(server, "Transaction not found");
    (*order)["paid_transaction"] = utf8(transactionId);
    (*order)["payment_reports"].push_back(std::move(report));
    return server.jsonReply({{"Success", true}, {"Message", "Payment details updated"}});
}

} // namespace

bool classroomSubscribe(DevServer &server, const QString &userId, const QString &seriesId)
{
    Json &classroom = classroomArea(server);
    if (userId.isEmpty() || !findById(classroom["series"], seriesId))
        return false;
    if (subscribed(classroom, userId, seriesId))
        return true;
    Json &list = classroom["subscriptions"][utf8(userId)];
    if (!list.is_array())
        list = Json::array();
    list.push_back(utf8(seriesId));
    return true;
}

bool classroomIsSubscribed(const DevServer &server, const QString &userId, const QString &seriesId)
{
    const auto it = server.state().find("classroom");
    return it != server.state().end() && it->is_object() && subscribed(*it, userId, seriesId);
}

Json classroomSeries(DevServer &server, const QString &userId, const QString &seriesId)
{
    const Json &classroom = classroomArea(server);
    const Json *seed = findById(classroom["series"], seriesId);
    return seed ? seriesRecord(classroom, *seed, userId) : Json(nullptr);
}

void registerClassroomEndpoints(DevServer &server)
{
    using Handler = DevServer::Reply (*)(DevServer &, const DevServer::RecordedRequest &);
    const std::pair<const char *, Handler> endpoints[] = {
        {"getvideo_series", seriesList},      {"getgroupbyseries", groups},       {"getunitbygroup", units},
        {"gettopicbyunit", topics},           {"gettopicvideos", videos},         {"start_session_url", session},
        {"get_zoom_credential", credentials}, {"addtocart", addToCart},           {"applydiscount", applyDiscount},
        {"getPaymentToken", paymentToken},    {"buynow_response", paymentReport},
    };
    for (const auto &[name, handler] : endpoints)
        server.addEndpoint(QString::fromLatin1(name), DevServer::Post,
                           [&server, handler](const auto &req) { return handler(server, req); });
}

} // namespace devserver
