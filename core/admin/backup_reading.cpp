#include "core/admin/backup_reading.h"

#include "core/admin/backup_format.h"
#include "core/store/schema.h"

namespace koralis {

using namespace simdjson;

namespace {

// What JavaScript counts as true.
bool truthy(const nlohmann::json& value) {
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return true;
}

std::optional<std::size_t> tableIndex(std::string_view name) {
    const auto& tables = allTables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].name == name) return i;
    }
    return std::nullopt;
}

}  // namespace

std::string_view readingFailureText(error_code error) {
    switch (error) {
        case EMPTY:
            return "le fichier est vide";
        case UTF8_ERROR:
            return "le texte n’est pas en UTF-8 valide";
        case UNCLOSED_STRING:
            return "un texte entre guillemets n’est pas fermé";
        case TAPE_ERROR:
        case INCOMPLETE_ARRAY_OR_OBJECT:
            return "le JSON est incomplet ou mal formé";
        case TRAILING_CONTENT:
            return "du texte suit la fin du document";
        case DEPTH_ERROR:
            return "le JSON est imbriqué trop profondément";
        case CAPACITY:
            return "le fichier est trop volumineux";
        default:
            return error_message(error);
    }
}

BackupJson::BackupJson(const BackupDocument& document) : document_(document) {
    const std::string_view text = document.text();
    const padded_string_view padded(text.data(), text.size(), document.capacityAfter(text.data()));
    if (const auto error = parser_.iterate(padded).get(json_)) {
        throw UserError(unreadableBackupText(readingFailureText(error), document, nullptr));
    }
}

BackupHead BackupJson::readHead(bool everyValue) {
    everyValue_ = everyValue;
    json_.rewind();
    BackupHead head;
    ondemand::json_type type;
    check(json_.type().get(type));
    if (type == ondemand::json_type::object) {
        head.isObject = true;
        ondemand::object top;
        check(json_.get_object().get(top));
        std::size_t member = 0;
        for (auto field : top) {
            std::string_view key;
            check(field.unescaped_key().get(key));
            ondemand::value value;
            check(field.value().get(value));
            if (key == "tables") head.tablesMember = member;
            readMember(head, key, value);
            if (everyValue_ && key != "tables") readWhole(value, 2);
            ++member;
        }
    } else {
        skipRoot(type);
    }
    // Past the last value the reader has no place left; a place means more text follows.
    if (!json_.current_location().error()) failAt(TRAILING_CONTENT, document_, json_);
    return head;
}

void BackupJson::forEachList(const BackupHead& head,
                             const std::function<void(std::size_t, ondemand::array&)>& visit) {
    json_.rewind();
    ondemand::object top;
    check(json_.get_object().get(top));
    std::size_t member = 0;
    for (auto field : top) {
        if (member++ != head.tablesMember) continue;
        ondemand::value value;
        check(field.value().get(value));
        ondemand::object tables;
        check(value.get_object().get(tables));
        std::size_t place = 0;
        for (auto tableField : tables) {
            const std::size_t at = place++;
            for (std::size_t table = 0; table < TABLE_COUNT; ++table) {
                if (head.listMembers[table] != at) continue;
                ondemand::value listValue;
                check(tableField.value().get(listValue));
                ondemand::array list;
                check(listValue.get_array().get(list));
                visit(table, list);
            }
        }
        return;
    }
}

void BackupJson::readMember(BackupHead& head, std::string_view key, ondemand::value& value) {
    ondemand::json_type type;
    check(value.type().get(type));
    if (key == "appCode") {
        head.appCode.reset();
        if (type == ondemand::json_type::string) {
            std::string_view text;
            check(value.get_string().get(text));
            head.appCode = std::string(text);
        }
    } else if (key == "backupVersion") {
        head.version = versionForm(value, type);
    } else if (key == "exportedAt") {
        head.exportedAt = scalar(value, type);
    } else if (key == "tables") {
        readTables(head, value, type);
    }
}

VersionForm BackupJson::versionForm(ondemand::value& value, ondemand::json_type type) {
    if (type != ondemand::json_type::number) return VersionForm::Other;
    ondemand::number_type numberType;
    if (value.get_number_type().get(numberType)) return VersionForm::Other;
    if (numberType == ondemand::number_type::signed_integer) {
        std::int64_t n = 0;
        check(value.get_int64().get(n));
        return n == 1 ? VersionForm::IntegerOne : VersionForm::Other;
    }
    double n = 0;
    if (value.get_double().get(n)) return VersionForm::Other;
    return n == 1 ? VersionForm::NumberOne : VersionForm::Other;
}

// A text, number, boolean or null as it stands; a list or an object as an empty one, as nothing
// reads inside it.
nlohmann::json BackupJson::scalar(ondemand::value& value, ondemand::json_type type) {
    switch (type) {
        case ondemand::json_type::string: {
            std::string_view text;
            check(value.get_string().get(text));
            return std::string(text);
        }
        case ondemand::json_type::number: {
            double n = 0;
            check(value.get_double().get(n));
            return n;
        }
        case ondemand::json_type::boolean: {
            bool b = false;
            check(value.get_bool().get(b));
            return b;
        }
        case ondemand::json_type::null:
            return nullptr;
        case ondemand::json_type::array:
            return nlohmann::json::array();
        case ondemand::json_type::object:
            return nlohmann::json::object();
    }
    return nullptr;
}

void BackupJson::readTables(BackupHead& head, ondemand::value& value, ondemand::json_type type) {
    head.hasTables = true;
    head.listMembers.fill(std::nullopt);
    head.listLengths.fill(0);
    if (type != ondemand::json_type::object) {
        head.tablesPresent = truthy(scalar(value, type));
        return;
    }
    head.tablesPresent = true;
    ondemand::object tables;
    check(value.get_object().get(tables));
    std::size_t place = 0;
    for (auto field : tables) {
        const std::size_t at = place++;
        std::string_view name;
        check(field.unescaped_key().get(name));
        const auto index = tableIndex(name);
        if (!index) {
            // Other members are dropped.
            if (everyValue_) {
                ondemand::value ignored;
                check(field.value().get(ignored));
                readWhole(ignored, 3);
            }
            continue;
        }
        head.listMembers[*index].reset();
        head.listLengths[*index] = 0;
        ondemand::value member;
        check(field.value().get(member));
        ondemand::json_type memberType;
        check(member.type().get(memberType));
        if (memberType != ondemand::json_type::array) {
            if (everyValue_) readWhole(member, 3);
            continue;
        }
        ondemand::array list;
        check(member.get_array().get(list));
        std::size_t length = 0;
        for (auto entry : list) {
            ondemand::value value;
            check(entry.get(value));
            if (everyValue_) readWhole(value, 4);
            ++length;
        }
        head.listMembers[*index] = at;
        head.listLengths[*index] = length;
    }
}

void BackupJson::readWhole(ondemand::value value, std::size_t level) {
    ondemand::json_type type;
    check(value.type().get(type));
    const bool container = type == ondemand::json_type::object || type == ondemand::json_type::array;
    if (container && level > MAX_BACKUP_DEPTH) check(DEPTH_ERROR);
    if (type == ondemand::json_type::object) {
        ondemand::object object;
        check(value.get_object().get(object));
        for (auto field : object) {
            ondemand::value member;
            check(field.value().get(member));
            readWhole(member, level + 1);
        }
    } else if (type == ondemand::json_type::array) {
        ondemand::array list;
        check(value.get_array().get(list));
        for (auto entry : list) {
            ondemand::value element;
            check(entry.get(element));
            readWhole(element, level + 1);
        }
    } else {
        readScalar(value, type);
    }
}

// Texts are taken as the index found them: their bytes are valid UTF-8 and their ends are known.
template <class Cursor>
void BackupJson::readScalar(Cursor& cursor, ondemand::json_type type) {
    if (type == ondemand::json_type::number) {
        ondemand::number ignored;
        check(cursor.get_number().get(ignored));
    } else if (type == ondemand::json_type::boolean) {
        bool ignored = false;
        check(cursor.get_bool().get(ignored));
    } else if (type == ondemand::json_type::null) {
        bool isNull = false;
        check(cursor.is_null().get(isNull));
        if (!isNull) failAt(N_ATOM_ERROR, document_, json_);
    }
}

void BackupJson::skipRoot(ondemand::json_type type) {
    if (type == ondemand::json_type::array) {
        ondemand::value root;
        check(json_.get_value().get(root));
        readWhole(root, 1);
    } else if (type == ondemand::json_type::string) {
        // A root text is read, so the reader moves past it.
        std::string_view ignored;
        check(json_.get_string().get(ignored));
    } else if (type != ondemand::json_type::object) {
        readScalar(json_, type);
    }
}

}  // namespace koralis
