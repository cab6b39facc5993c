#pragma once
// What the backup's readers share about the JSON reader: its failures in French, at their place.
// Only the readers include this (the reader's header is large).
#include <simdjson.h>

#include <string_view>

#include "core/admin/backup_document.h"
#include "core/api/errors.h"

namespace koralis {

inline std::string_view readingFailureText(simdjson::error_code error) {
    switch (error) {
        case simdjson::EMPTY: return "le fichier est vide";
        case simdjson::UTF8_ERROR: return "le texte n’est pas en UTF-8 valide";
        case simdjson::UNCLOSED_STRING: return "un texte entre guillemets n’est pas fermé";
        case simdjson::TAPE_ERROR:
        case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return "le JSON est incomplet ou mal formé";
        case simdjson::TRAILING_CONTENT: return "du texte suit la fin du document";
        case simdjson::DEPTH_ERROR: return "le JSON est imbriqué trop profondément";
        case simdjson::CAPACITY: return "le fichier est trop volumineux";
        default: return simdjson::error_message(error);
    }
}

// Throws the reading failure at the reader's current place in the document.
template <class Cursor>
[[noreturn]] void failAt(simdjson::error_code error, const BackupDocument& document, Cursor& cursor) {
    const char* at = nullptr;
    if (auto location = cursor.current_location(); !location.error()) at = location.value_unsafe();
    throw UserError(unreadableBackupText(readingFailureText(error), document, at));
}

}  // namespace koralis
