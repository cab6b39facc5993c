/*
 * Serialises a backup document after stamping the app code and backup version on it. Reads a file
 * the user chose, refusing one that starts with a byte-order mark. Judges a parsed head acceptable
 * by its object form, app code, integer version and tables member.
 */
#include "host/files/backup_file.h"

#include "core/admin/backup_format.h"
#include "core/api/errors.h"

namespace koralis::host {

std::string backupFileText(nlohmann::json backup) {
    if (backup.is_object()) {
        backup["appCode"] = BACKUP_APP_CODE;
        backup["backupVersion"] = BACKUP_VERSION;
    }
    try {
        // The strict handler makes dump throw when a string is not valid UTF-8, and that exception
        // is turned into a UserError.
        return backup.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::exception& e) {
        throw UserError(std::string("Sauvegarde impossible à écrire : ") + e.what());
    }
}

BackupDocument readChosenBackup(const std::filesystem::path& path) {
    BackupDocument document = BackupDocument::readFile(path);
    // Many JSON readers skip a byte-order mark silently; a backup must not carry one.
    if (document.startsWithByteOrderMark()) {
        throw UserError("Fichier de sauvegarde illisible : marque d'ordre des octets (BOM) au "
                        "début du fichier.");
    }
    return document;
}

bool isAcceptableBackup(const BackupHead& head) {
    const bool knownCode = head.appCode && (*head.appCode == BACKUP_APP_CODE || *head.appCode == LEGACY_BACKUP_APP_CODE);
    return head.isObject && knownCode && head.version == VersionForm::IntegerOne && head.hasTables;
}

}  // namespace koralis::host
