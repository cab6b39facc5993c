/*
 * Checks a whole backup document with simdjson's On-Demand reader and sums up its top level in a
 * BackupHead, without building a tree. The constructor indexes the text once. readHead rewinds and
 * walks every member: it keeps the app code, the version's form and the export moment, and for
 * each known table where its list lies and how long it is. readWhole runs through everything else,
 * so a bad value, a bad escape, nesting too deep or a record id that cannot be stored fails before
 * anything is restored. forEachList rewinds again and, using the places readHead kept, hands each
 * table's list to the caller.
 */
#include "core/admin/backup_reading.h"

#include <cmath>
#include <type_traits>

#include "core/admin/backup_format.h"
#include "core/store/schema.h"

namespace koralis {

using namespace simdjson;

namespace {

// What JavaScript counts as true.
bool truthy(const nlohmann::json& value) {
    // Only null, false, a number equal to 0 and an empty text are false; lists and objects are
    // true even when empty.
    if (value.is_null()) return false;
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return !value.get_ref<const std::string&>().empty();
    return true;
}

}  // namespace

bool hasEscapes(const ondemand::raw_json_string& key) {
    // Stopping at the first quote is enough: a quote inside the name is escaped, so its backslash
    // is met first and returns true.
    for (const char* c = key.raw(); *c != '"'; ++c) {
        if (*c == '\\') return true;
    }
    return false;
}

namespace {

std::optional<std::size_t> tableIndex(std::string_view name) {
    // The index is the table's place in allTables(), which indexes the head's per-table arrays; an
    // unknown name gives nullopt.
    const auto& tables = allTables();
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].name == name) return i;
    }
    return std::nullopt;
}

}  // namespace

// Every failure the reader can report, in the words the user reads: the library's own texts are
// English and name its internals.
std::string_view readingFailureText(error_code error) {
    switch (error) {
        case EMPTY:
            return "le fichier est vide";
        case UTF8_ERROR:
            return "le texte n’est pas en UTF-8 valide";
        case UNCLOSED_STRING:
            return "un texte entre guillemets n’est pas fermé";
        case UNESCAPED_CHARS:
            return "un texte entre guillemets contient un caractère de contrôle qui devait être échappé";
        case STRING_ERROR:
            return "un texte entre guillemets contient un échappement invalide";
        case NUMBER_ERROR:
        case NUMBER_OUT_OF_RANGE:
            return "un nombre est mal écrit ou hors des limites";
        case T_ATOM_ERROR:
        case F_ATOM_ERROR:
        case N_ATOM_ERROR:
            return "une valeur n’est ni un texte, ni un nombre, ni true, false ou null";
        case TRAILING_CONTENT:
            return "du texte suit la fin du document";
        case DEPTH_ERROR:
            return "le JSON est imbriqué trop profondément";
        case CAPACITY:
        case MEMALLOC:
            return "le fichier est trop volumineux";
        case TAPE_ERROR:
        case INCOMPLETE_ARRAY_OR_OBJECT:
            return "le JSON est incomplet ou mal formé";
        default:
            // What is left (a value of another kind than its place allows, a misplaced comma or
            // colon ...) is the text's form.
            return "le JSON est mal formé";
    }
}

BackupJson::BackupJson(const BackupDocument& document) : document_(document) {
    const std::string_view text = document.text();
    // The capacity given to the reader includes the padding after the text. A failure to index
    // names no place, because `at` is null.
    const padded_string_view padded(text.data(), text.size(), document.capacityAfter(text.data()));
    if (const auto error = parser_.iterate(padded).get(json_)) {
        throw UserError(unreadableBackupText(readingFailureText(error), document, nullptr));
    }
}

BackupHead BackupJson::readHead() {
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
            // A later `tables` member overwrites this place, and readTables clears what an earlier
            // one recorded, so the last one counts.
            if (key == "tables") head.tablesMember = member;
            readMember(head, key, value);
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
    // The places in `head` are those readHead counted in this same document. Members other than
    // the one at tablesMember are passed over without being read.
    json_.rewind();
    ondemand::object top;
    check(json_.get_object().get(top));
    std::size_t member = 0;
    for (auto field : top) {
        if (member++ != head.tablesMember) continue;
        ondemand::value value;
        check(field.value().get(value));
        ondemand::json_type type;
        check(value.type().get(type));
        // `tables` that is not an object holds no list: every table is restored empty.
        if (type != ondemand::json_type::object) return;
        ondemand::object tables;
        check(value.get_object().get(tables));
        std::size_t place = 0;
        for (auto tableField : tables) {
            const std::size_t at = place++;
            for (std::size_t table = 0; table < TABLE_COUNT; ++table) {
                // Only a table name's last member has its place stored, so earlier duplicates are
                // passed over, and each place matches at most one table.
                if (head.listMembers[table] != at) continue;
                ondemand::value listValue;
                check(tableField.value().get(listValue));
                ondemand::array list;
                // The member is known to be a list here: readTables stores a place only for lists.
                check(listValue.get_array().get(list));
                visit(table, list);
            }
        }
        return;
    }
}

// Every member is read whole; those the check looks at are kept in `head`.
void BackupJson::readMember(BackupHead& head, std::string_view key, ondemand::value& value) {
    ondemand::json_type type;
    check(value.type().get(type));
    if (key == "tables") return readTables(head, value, type);
    const bool container = type == ondemand::json_type::array || type == ondemand::json_type::object;
    // An earlier member of the same name is forgotten first. So {"appCode":"A","appCode":5} leaves
    // appCode empty, and {"backupVersion":1,"backupVersion":"1"} gives Other.
    if (key == "appCode") head.appCode.reset();
    if (key == "backupVersion") head.version = VersionForm::Other;
    if (key == "appCode" && type == ondemand::json_type::string) {
        head.appCode.emplace(text(value));
    } else if (key == "backupVersion" && type == ondemand::json_type::number) {
        head.version = versionForm(value);
    } else if (key == "exportedAt" && !container) {
        head.exportedAt = scalar(value, type);
    } else {
        // A list or an object given as the export's moment stands as an empty one: nothing reads
        // inside it.
        if (key == "exportedAt") head.exportedAt = type == ondemand::json_type::array ? nlohmann::json::array()
                                                                                       : nlohmann::json::object();
        // Level 2: the document is level 1 and its members are the next level.
        readWhole(value, 2);
    }
}

VersionForm BackupJson::versionForm(ondemand::value& value) {
    ondemand::number number;
    check(value.get_number().get(number));
    // 1 as written is an int64 and gives IntegerOne. 1.0 and 1e0 are read as doubles and give
    // NumberOne. 2 or 0.5 give Other.
    if (number.is_int64()) return number.get_int64() == 1 ? VersionForm::IntegerOne : VersionForm::Other;
    return number.as_double() == 1 ? VersionForm::NumberOne : VersionForm::Other;
}

// A text, number, boolean or null as it stands.
nlohmann::json BackupJson::scalar(ondemand::value& value, ondemand::json_type type) {
    switch (type) {
        case ondemand::json_type::string:
            return std::string(text(value));
        case ondemand::json_type::number: {
            ondemand::number number;
            check(value.get_number().get(number));
            // Numbers come back as doubles, whether or not they were written as integers.
            return number.as_double();
        }
        case ondemand::json_type::boolean: {
            bool b = false;
            check(value.get_bool().get(b));
            return b;
        }
        default:
            // A null is only checked to be a well-formed literal.
            readScalar(value, type);
            return nullptr;
    }
}

void BackupJson::readTables(BackupHead& head, ondemand::value& value, ondemand::json_type type) {
    head.hasTables = true;
    // Cleared first, so that a later `tables` member replaces everything an earlier one recorded.
    head.listMembers.fill(std::nullopt);
    head.listLengths.fill(0);
    if (type == ondemand::json_type::array) {
        head.tablesPresent = true;
        // A list given as `tables` counts as present but holds no table list; it is still read
        // through for errors.
        return readWhole(value, 2);
    }
    if (type != ondemand::json_type::object) {
        // Other scalars count by JavaScript truth: "" and 0 give false, "x" and 1 give true.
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
            ondemand::value ignored;
            check(field.value().get(ignored));
            readWhole(ignored, 3);
            continue;
        }
        // A repeated table name drops what its earlier member recorded. A member that is not a
        // list leaves that table with no list and a length of 0.
        head.listMembers[*index].reset();
        head.listLengths[*index] = 0;
        ondemand::value member;
        check(field.value().get(member));
        ondemand::json_type memberType;
        check(member.type().get(memberType));
        if (memberType != ondemand::json_type::array) {
            readWhole(member, 3);
            continue;
        }
        ondemand::array list;
        check(member.get_array().get(list));
        std::size_t length = 0;
        for (auto entry : list) {
            ondemand::value value;
            check(entry.get(value));
            // Every entry adds to the length, whether or not it is an object.
            readEntry(value, *index);
            ++length;
        }
        head.listMembers[*index] = at;
        head.listLengths[*index] = length;
    }
}

// A table's entry as the restore reads it: a record's id must be one the restore can store.
void BackupJson::readEntry(ondemand::value value, std::size_t table) {
    ondemand::json_type type;
    check(value.type().get(type));
    // An entry that is not an object is only checked, at level 4.
    if (type != ondemand::json_type::object) return readWhole(value, 4);
    ondemand::object record;
    check(value.get_object().get(record));
    for (auto field : record) {
        const ondemand::raw_json_string key = readKey(field);
        ondemand::value member;
        check(field.value().get(member));
        // Keys that isIdKey accepts must hold ids the restore can store. recordId throws
        // otherwise, and its result is not used here.
        if (isIdKey(key))
            recordId(member, table);
        else
            readWhole(member, RECORD_VALUE_LEVEL);
    }
}

RecordId BackupJson::recordId(ondemand::value& id, std::size_t table) {
    ondemand::json_type type;
    check(id.type().get(type));
    // A null id is accepted and gives an empty RecordId.
    if (type == ondemand::json_type::null) return {};
    if (type == ondemand::json_type::number) {
        ondemand::number number;
        check(id.get_number().get(number));
        // An integer is accepted when its size, sign aside, is at most LARGEST_EXACT_ID.
        if (number.is_int64() && std::fabs(static_cast<double>(number.get_int64())) <= LARGEST_EXACT_ID)
            return number.get_int64();
        if (number.is_double()) {
            const double n = number.get_double();
            // A double is accepted only when it is whole and within the same bound: 1e3 gives
            // 1000. A value of 2.5, a text or a boolean reaches the error below.
            if (n == std::trunc(n) && std::fabs(n) <= LARGEST_EXACT_ID) return static_cast<std::int64_t>(n);
        }
    }
    const char* at = nullptr;
    // The message names the reader's current location when it has one; otherwise it carries no
    // line and column.
    if (auto location = id.current_location(); !location.error()) at = location.value_unsafe();
    throw UserError("Restauration impossible : un enregistrement de la table « " + allTables()[table].name +
                    " » a un identifiant qui n’est pas un nombre entier" + placeInDocument(document_, at) +
                    ". Les données actuelles n’ont pas été modifiées.");
}

// A member's name as it is written; its escapes, when it has any, are checked by decoding it.
ondemand::raw_json_string BackupJson::readKey(simdjson::simdjson_result<ondemand::field>& field) {
    ondemand::raw_json_string key;
    check(field.key().get(key));
    // Only names with a backslash are decoded, so a bad escape fails here. The name is returned as
    // written either way, never decoded.
    if (hasEscapes(key)) {
        std::string_view decoded;
        check(field.unescaped_key().get(decoded));
    }
    return key;
}

std::string_view BackupJson::text(ondemand::value& value) {
    // Texts without escapes are used where they lie; pictures are megabytes of them.
    std::string_view token = value.raw_json_token();
    while (!token.empty() && token.back() != '"') token.remove_suffix(1);  // spaces after it
    std::string_view text = token.substr(1, token.size() >= 2 ? token.size() - 2 : 0);
    // A backslash anywhere sends the value through get_string, which decodes and checks its
    // escapes. The view then holds the decoded text rather than pointing into the document.
    if (text.find('\\') != std::string_view::npos) check(value.get_string().get(text));
    return text;
}

void BackupJson::readWhole(ondemand::value value, std::size_t level) {
    ondemand::json_type type;
    check(value.type().get(type));
    const bool container = type == ondemand::json_type::object || type == ondemand::json_type::array;
    // Only containers are limited. With the document at level 1, a list or object at level 65
    // fails, while a scalar at that level is accepted.
    if (container && level > MAX_BACKUP_DEPTH) check(DEPTH_ERROR);
    if (type == ondemand::json_type::object) {
        ondemand::object object;
        check(value.get_object().get(object));
        for (auto field : object) {
            readKey(field);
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

// A text's bytes were checked when the text was indexed (UTF-8, no control character); its
// escapes are checked by decoding it, as the restore does.
template <class Cursor>
void BackupJson::readScalar(Cursor& cursor, ondemand::json_type type) {
    if (type == ondemand::json_type::string) {
        // Only a value can go through text(). The document itself, when its root is a bare text,
        // is decoded with get_string.
        if constexpr (std::is_same_v<Cursor, ondemand::value>) {
            text(cursor);
        } else {
            std::string_view ignored;
            check(cursor.get_string().get(ignored));
        }
    } else if (type == ondemand::json_type::number) {
        ondemand::number ignored;
        check(cursor.get_number().get(ignored));
    } else if (type == ondemand::json_type::boolean) {
        bool ignored = false;
        check(cursor.get_bool().get(ignored));
    } else if (type == ondemand::json_type::null) {
        bool isNull = false;
        check(cursor.is_null().get(isNull));
        // A token of null type that is not exactly null is reported at the reader's place.
        if (!isNull) failAt(N_ATOM_ERROR, document_, json_);
    }
}

void BackupJson::skipRoot(ondemand::json_type type) {
    // readHead walks an object root itself, so only lists and scalars are handled here; a root
    // list is level 1.
    if (type == ondemand::json_type::array) {
        ondemand::value root;
        check(json_.get_value().get(root));
        readWhole(root, 1);
    } else if (type != ondemand::json_type::object) {
        readScalar(json_, type);
    }
}

}  // namespace koralis
