/*
 * Turns a DatabaseError caused by the data file or its disk into the French message the user
 * reads, and gives nullopt for any other SQLite error. Each message names the file, says the
 * operation was not saved and the stored data is intact, then says what to do next.
 */
#include "core/store/storage_errors.h"

#include <sqlite3.h>

namespace koralis {

std::optional<std::string> storageFailureMessage(const DatabaseError& error,
                                                 const std::filesystem::path& dataFile) {
    const std::string file = dataFile.string();
    const std::string notSaved = " L'opération n'a pas été enregistrée ; les données déjà enregistrées sont intactes.";
    // The moved-file code is an extended code whose low byte is SQLITE_READONLY. It is tested
    // before the mask, or it would get the read-only message.
    if (error.code() == SQLITE_READONLY_DBMOVED) {
        return "Fichier de données introuvable : " + file +
               " a été déplacé ou supprimé pendant que l'application était ouverte." + notSaved +
               " Remettez le fichier à sa place ou restaurez une sauvegarde, puis redémarrez "
               "l'application.";
    }
    // Masking keeps the primary code so every extended code falls under its family. For example,
    // SQLITE_IOERR_WRITE is 778, and 778 & 0xFF gives 10, which is SQLITE_IOERR.
    switch (error.code() & 0xFF) {
        case SQLITE_FULL:
            return "Espace disque insuffisant : le disque qui contient " + file + " est plein." +
                   notSaved + " Libérez de la place, puis recommencez.";
        case SQLITE_READONLY:
            return "Fichier de données en lecture seule : " + file + " ne peut pas être modifié." +
                   notSaved + " Rendez le fichier modifiable, puis recommencez.";
        case SQLITE_CANTOPEN:
            return "Fichier de données introuvable : " + file + " ne peut pas être ouvert." +
                   notSaved + " Vérifiez le dossier des données, puis redémarrez l'application.";
        case SQLITE_IOERR:
            return "Erreur d'accès au disque : " + file + " n'a pas pu être lu ou écrit." +
                   notSaved + " Vérifiez le disque, puis recommencez.";
        // Codes such as SQLITE_CONSTRAINT or SQLITE_BUSY end here.
        default: return std::nullopt;
    }
}

}  // namespace koralis
