// Study modules: the printed modules of a main category ("get_studymaterial"). They live in
// state()["modules"]["study_material"] (seed: data/modules.json) with one stand-in key, "_kind": the
// grouping they are listed in ("combo" or "indivisual"). Their categories are the main categories of
// type "4" (state()["main_categories"]["4"], ids "8" and "9").
#include "dev_server.h"
#include "endpoint_util.h"
#include "endpoints.h"

namespace devserver {

namespace {

using endpoint_util::text;

const char *const kModuleKeys[] = {"id",    "cat_id",        "producttitle", "productdescription", "image",
                                   "price", "discountprice", "isbn_no",      "delivery_charge"};

DevServer::Reply studyMaterial(DevServer &server, const DevServer::RecordedRequest &req)
{
    const QString kind = req.value(QStringLiteral("type"));
    if (kind != QLatin1String("combo") && kind != QLatin1String("indivisual"))
        return server.jsonReply({{"Success", false}, {"Message", "Invalid type"}});
    if (req.value(QStringLiteral("product_type")) != QLatin1String("support_notes"))
        return server.jsonReply({{"Success", false}, {"Message", "Invalid product type"}});
    const QString catId = req.value(QStringLiteral("catid"));

    Json list = Json::array();
    const auto area = server.state().find("modules");
    if (area != server.state().end() && area->is_object()) {
        const auto seeded = area->find("study_material");
        if (seeded != area->end() && seeded->is_array()) {
            for (const Json &seed : *seeded) {
                if (!seed.is_object() || text(seed, "cat_id") != catId || text(seed, "_kind") != kind)
                    continue;
                Json module = Json::object();
                for (const char *key : kModuleKeys)
                    if (const auto it = seed.find(key); it != seed.end())
                        module[key] = *it;
                list.push_back(std::move(module));
            }
        }
    }
    const char *message = list.empty() ? "No study material found" : "Study material found";
    return server.jsonReply({{"data", std::move(list)}, {"Success", true}, {"Message", message}});
}

} // namespace

void registerModulesEndpoints(DevServer &server)
{
    server.addEndpoint(QStringLiteral("get_studymaterial"), DevServer::Post,
                       [&server](const DevServer::RecordedRequest &req) { return studyMaterial(server, req); });
}

} // namespace devserver
