#pragma once
// The ways a command can fail, as the page sees them.
#include <stdexcept>
#include <string>

namespace koralis {

// A refusal the user must read: its French text is shown as it stands.
class UserError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing or ill-typed argument, or an unknown command: a fault of the caller, not the user.
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the user chose could not be read or written (access denied, disk full, path gone). The
// answer carries the system's description, as an internal failure: each screen shows its own fixed
// message for the action, and the description goes to the diagnostic output.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Superseded: a read that yields to later calls (a list's figures) was stopped because another call
// was waiting; the page asks again if it still needs the answer, and drops it otherwise.
enum class ErrorKind { Argument, User, Internal, Superseded };

inline const char* errorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::Argument: return "argument";
        case ErrorKind::User: return "user";
        case ErrorKind::Internal: return "internal";
        case ErrorKind::Superseded: return "superseded";
    }
    return "internal";
}

}  // namespace koralis
