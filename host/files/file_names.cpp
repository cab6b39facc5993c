/*
 * Builds file names for saving. It adds an extension unless one of the accepted ones already ends
 * the name, reduces text to ASCII letters, digits, '-' and '_', and names backups by the app code
 * followed by a time or a day.
 */
#include "host/files/file_names.h"

#include <algorithm>
#include <cctype>

#include "core/admin/backup_format.h"

namespace koralis::host {
namespace {

std::string asciiLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string withExtension(std::string_view name, const std::vector<std::string>& extensions) {
    const std::string lower = asciiLower(name);
    for (const auto& ext : extensions) {
        const std::string suffix = "." + ext;
        // The comparison is against the lower-cased name, so "Photo.PNG" matches "png" and keeps
        // its own casing. With no match, the first listed extension is appended.
        if (lower.size() >= suffix.size() &&
            lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return std::string(name);
        }
    }
    return std::string(name) + "." + extensions.front();
}

std::string safeFileNamePart(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        const bool keep = std::isalnum(c) || c == '-' || c == '_';
        // Each byte of a multibyte UTF-8 character is 0x80 or above and becomes '_', so "Écran 15"
        // first gives "__cran_15".
        out += keep && c < 0x80 ? static_cast<char>(c) : '_';
    }
    // Underscores are trimmed at both ends, so "__cran_15" becomes "cran_15". An empty text, or
    // one of underscores only, gives an empty part.
    const auto first = out.find_first_not_of('_');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of('_') - first + 1);
}

std::string backupFileName(std::int64_t secondsSince1970) {
    // A negative time is clamped to 0.
    return safeFileNamePart(BACKUP_APP_CODE) + "_sauvegarde_" +
           std::to_string(std::max<std::int64_t>(secondsSince1970, 0)) + ".olbackup.json";
}

std::string backupDownloadName(std::string_view utcDay) {
    return std::string(BACKUP_APP_CODE) + "_sauvegarde_" + std::string(utcDay) + ".olbackup.json";
}

std::filesystem::path withDefaultExtension(const std::filesystem::path& chosen,
                                           std::string_view defaultExtension) {
    // Only the last path element's extension counts, so a folder name with a dot does not stop the
    // default being added.
    if (defaultExtension.empty() || chosen.filename().has_extension()) return chosen;
    std::filesystem::path out = chosen;
    out += "." + std::string(defaultExtension);
    return out;
}

}  // namespace koralis::host
