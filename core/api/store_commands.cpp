// The generic reads of the page, and what the page may know about the application.
//
//   get_record {table, id}                → the record, or null
//   read_records {table, index?, equals?, anyOf?, descending?, limit?}
//                                         → records through the id key or a secondary index
//   app_info {}                           → {name, version, dataFile, schemaVersion}
#include "core/api/application.h"
#include "core/api/register_commands.h"

namespace koralis {

void registerStoreCommands(CommandTable& table, Application& app) {
    table.add("get_record", {{"table", ArgType::String}, {"id", ArgType::Integer}},
              [&app](const Args& args) -> nlohmann::json {
                  auto record = app.store().get(args.text("table"), args.integer("id"));
                  return record ? *record : nlohmann::json(nullptr);
              });

    table.add("read_records",
              {{"table", ArgType::String},
               {"index", ArgType::String, false},
               {"equals", ArgType::Any, false},
               {"anyOf", ArgType::Array, false},
               {"descending", ArgType::Boolean, false},
               {"limit", ArgType::Integer, false}},
              [&app](const Args& args) {
                  ReadQuery query;
                  query.table = args.text("table");
                  if (args.has("index")) query.index = args.text("index");
                  if (args.has("equals")) query.equals = args.raw("equals");
                  if (args.has("anyOf")) {
                      query.anyOf = args.raw("anyOf").get<std::vector<nlohmann::json>>();
                  }
                  query.descending = args.boolean("descending");
                  if (args.has("limit")) query.limit = args.integer("limit");
                  return app.store().read(query);
              });

    table.add("app_info", {}, [&app](const Args&) {
        return nlohmann::json{{"name", APP_NAME},
                              {"version", APP_VERSION},
                              {"dataFile", app.dataFile().string()},
                              {"schemaVersion", app.store().schemaVersion()}};
    });
}

}  // namespace koralis
