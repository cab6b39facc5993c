#include "core/admin/backup_document.h"
#include "core/admin/backup_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/api/errors.h"
#include "core/common/dates.h"
#include "core/store/schema.h"

namespace koralis {
namespace {

using namespace simdjson;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

[[noreturn]] void unreadableFile(const std::filesystem::path& path, int error) {
    throw UserError("Impossible de lire le fichier « " + path.string() + " » : " + std::strerror(error));
}

// Closes on every path out.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

class HeadReader {
public:
    HeadReader(const BackupDocument& document, ondemand::document& json)
        : document_(document), json_(json) {}

    BackupHead read() {
        BackupHead head;
        ondemand::json_type type;
        check(json_.type().get(type));
        if (type == ondemand::json_type::object) {
            head.isObject = true;
            ondemand::object top;
            check(json_.get_object().get(top));
            for (auto field : top) {
                std::string_view key;
                check(field.unescaped_key().get(key));
                ondemand::value value;
                check(field.value().get(value));
                readMember(head, key, value);
            }
        } else {
            skipRoot(type);
        }
        if (!json_.at_end()) failAt(TRAILING_CONTENT, document_, json_);
        return head;
    }

private:
    void check(error_code error) {
        if (error) failAt(error, document_, json_);
    }

    void readMember(BackupHead& head, std::string_view key, ondemand::value& value) {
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

    VersionForm versionForm(ondemand::value& value, ondemand::json_type type) {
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

    // A text, number, boolean or null as it stands; a list or an object as an empty object, as
    // nothing reads inside it.
    nlohmann::json scalar(ondemand::value& value, ondemand::json_type type) {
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
            case ondemand::json_type::null: return nullptr;
            case ondemand::json_type::array: {
                ondemand::array list;
                check(value.get_array().get(list));
                std::string_view ignored;
                check(list.raw_json().get(ignored));
                return nlohmann::json::array();
            }
            case ondemand::json_type::object: {
                ondemand::object object;
                check(value.get_object().get(object));
                std::string_view ignored;
                check(object.raw_json().get(ignored));
                return nlohmann::json::object();
            }
        }
        return nullptr;
    }

    void readTables(BackupHead& head, ondemand::value& value, ondemand::json_type type) {
        head.hasTables = true;
        head.lists.fill(std::nullopt);
        head.listLengths.fill(0);
        if (type != ondemand::json_type::object) {
            head.tablesPresent = truthy(scalar(value, type));
            return;
        }
        head.tablesPresent = true;
        ondemand::object tables;
        check(value.get_object().get(tables));
        for (auto field : tables) {
            std::string_view name;
            check(field.unescaped_key().get(name));
            const auto index = tableIndex(name);
            if (!index) continue;  // other members are dropped; their values are skipped
            head.lists[*index].reset();
            head.listLengths[*index] = 0;
            ondemand::value member;
            check(field.value().get(member));
            ondemand::json_type memberType;
            check(member.type().get(memberType));
            if (memberType != ondemand::json_type::array) continue;
            ondemand::array list;
            check(member.get_array().get(list));
            std::size_t length = 0;
            check(list.count_elements().get(length));
            std::string_view text;
            check(list.raw_json().get(text));
            head.lists[*index] = text;
            head.listLengths[*index] = length;
        }
    }

    // What JavaScript counts as true.
    static bool truthy(const nlohmann::json& value) {
        if (value.is_null()) return false;
        if (value.is_boolean()) return value.get<bool>();
        if (value.is_number()) return value.get<double>() != 0;
        if (value.is_string()) return !value.get_ref<const std::string&>().empty();
        return true;
    }

    static std::optional<std::size_t> tableIndex(std::string_view name) {
        const auto& tables = allTables();
        for (std::size_t i = 0; i < tables.size(); ++i) {
            if (tables[i].name == name) return i;
        }
        return std::nullopt;
    }

    void skipRoot(ondemand::json_type type) {
        switch (type) {
            case ondemand::json_type::array: {
                ondemand::array list;
                check(json_.get_array().get(list));
                std::string_view ignored;
                check(list.raw_json().get(ignored));
                return;
            }
            case ondemand::json_type::string: {
                std::string_view ignored;
                check(json_.get_string().get(ignored));
                return;
            }
            case ondemand::json_type::number: {
                double ignored = 0;
                check(json_.get_double().get(ignored));
                return;
            }
            case ondemand::json_type::boolean: {
                bool ignored = false;
                check(json_.get_bool().get(ignored));
                return;
            }
            case ondemand::json_type::null: {
                bool isNull = false;
                check(json_.is_null().get(isNull));
                if (!isNull) failAt(N_ATOM_ERROR, document_, json_);
                return;
            }
            case ondemand::json_type::object: return;
        }
    }

    const BackupDocument& document_;
    ondemand::document& json_;
};

}  // namespace

BackupDocument::BackupDocument(std::size_t size)
    : bytes_(new char[size + SIMDJSON_PADDING]), size_(size) {
    std::memset(bytes_.get() + size, 0, SIMDJSON_PADDING);
}

BackupDocument BackupDocument::readFile(const std::filesystem::path& path) {
    Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) unreadableFile(path, errno);
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) unreadableFile(path, errno);
    if (S_ISDIR(info.st_mode)) unreadableFile(path, EISDIR);
    BackupDocument document(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < document.size_) {
        const ssize_t n = ::read(file.fd, document.data() + done, document.size_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            unreadableFile(path, errno);
        }
        if (n == 0) break;  // the file shrank while it was read
        done += static_cast<std::size_t>(n);
    }
    document.size_ = done;
    std::memset(document.data() + done, 0, SIMDJSON_PADDING);
    return document;
}

BackupDocument BackupDocument::fromText(std::string_view text) {
    BackupDocument document(text.size());
    std::memcpy(document.data(), text.data(), text.size());
    return document;
}

std::size_t BackupDocument::capacityAfter(const char* at) const {
    return static_cast<std::size_t>(bytes_.get() + size_ + SIMDJSON_PADDING - at);
}

bool BackupDocument::startsWithByteOrderMark() const {
    return std::string_view(bytes_.get(), size_).starts_with(BYTE_ORDER_MARK);
}

void BackupDocument::skipByteOrderMark() {
    if (startsWithByteOrderMark()) start_ = BYTE_ORDER_MARK.size();
}

BackupHead readBackupHead(const BackupDocument& document) {
    // The reader for the top level lives only here: its index of the whole text is freed
    // before any table is read.
    ondemand::parser parser;
    const std::string_view text = document.text();
    ondemand::document json;
    const padded_string_view padded(text.data(), text.size(), document.capacityAfter(text.data()));
    if (const auto error = parser.iterate(padded).get(json)) {
        throw UserError(unreadableBackupText(readingFailureText(error), document, nullptr));
    }
    return HeadReader(document, json).read();
}

std::string placeInDocument(const BackupDocument& document, const char* at) {
    const std::string_view whole = document.text();
    if (!at || at < whole.data() || at > whole.data() + whole.size()) return {};
    const std::string_view before = whole.substr(0, static_cast<std::size_t>(at - whole.data()));
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const auto lineStart = before.rfind('\n');
    const auto column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return " (ligne " + std::to_string(line) + ", colonne " + std::to_string(column) + ")";
}

std::string unreadableBackupText(std::string_view what, const BackupDocument& document, const char* at) {
    return "Fichier de sauvegarde illisible : " + std::string(what) + placeInDocument(document, at) + ".";
}

}  // namespace koralis
