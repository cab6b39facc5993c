#include "host/files/backup_file.h"

#include "core/api/errors.h"
#include "host/files/file_names.h"
#include "host/files/utf8.h"
#include "host/security/untrusted_json.h"

namespace koralis::host {

std::string backupFileText(nlohmann::json backup) {
    if (backup.is_object()) {
        backup["appCode"] = BACKUP_APP_CODE;
        backup["backupVersion"] = 1;
    }
    try {
        return backup.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception& e) {
        throw UserError(std::string("Sauvegarde impossible à écrire : ") + e.what());
    }
}

nlohmann::json parseBackupText(std::string_view text) {
    // The JSON reader would skip a byte-order mark silently; a backup must not carry one.
    if (text.starts_with("\xEF\xBB\xBF")) {
        throw UserError("Fichier de sauvegarde illisible : marque d'ordre des octets (BOM) au "
                        "début du fichier.");
    }
    if (const auto at = firstInvalidUtf8(text); at != std::string_view::npos) {
        throw UserError("Fichier de sauvegarde illisible : UTF-8 invalide à l'octet " +
                        std::to_string(at) + ".");
    }
    try {
        return parseUntrustedJson(text);
    } catch (const UnreadableJson& e) {
        throw UserError(std::string("Fichier de sauvegarde illisible : ") + e.what());
    }
}

bool isAcceptableBackup(const nlohmann::json& document) {
    if (!document.is_object()) return false;
    const auto code = document.find("appCode");
    if (code == document.end() || !code->is_string()) return false;
    if (*code != "MAGASIN_KORALIS" && *code != "ORVANE_LUMIS") return false;
    const auto version = document.find("backupVersion");
    if (version == document.end() || !version->is_number_integer() || *version != 1) return false;
    return document.contains("tables");
}

}  // namespace koralis::host
