#pragma once
// The command table: name → handler over a JSON object of named arguments.
//
// Every argument a command takes is declared with its type; the table checks them all before the
// handler runs, so a handler only ever sees well-formed arguments. A document command answers a
// JSON object {fileName, mimeType, bytes} whose bytes are a JSON binary value.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace koralis {

enum class ArgType {
    String,
    Number,     // any finite JSON number
    Integer,    // a JSON integer (no fraction part) within ±(2^53 − 1), as the page's numbers
    Boolean,
    Object,
    Array,
    ByteArray,  // an array of integers 0–255
    IdArray,    // an array of integers (record ids), each within ±(2^53 − 1)
    Any,        // any JSON value, null included
};

struct ArgSpec {
    std::string name;
    ArgType type;
    bool required = true;
};

// The checked arguments of one call.
class Args {
public:
    explicit Args(const nlohmann::json& object) : object_(object) {}

    bool has(std::string_view name) const;
    // Given at all, null included (for arguments of any type, where null is a value).
    bool contains(std::string_view name) const;
    bool yieldsToLaterCalls(std::string_view name) const;
    const nlohmann::json& raw(std::string_view name) const;  // null when absent
    std::string text(std::string_view name) const;
    double number(std::string_view name) const;
    std::int64_t integer(std::string_view name) const;
    bool boolean(std::string_view name) const;
    std::vector<std::uint8_t> bytes(std::string_view name) const;
    std::vector<std::int64_t> ids(std::string_view name) const;

private:
    const nlohmann::json& object_;
};

using CommandHandler = std::function<nlohmann::json(const Args&)>;

// A read over every match of a list (its count and totals) may take long, and the keystroke after
// it makes it useless: such a command gives way to any call that comes to wait for it, which the
// Application answers as superseded. Never a write.
enum class CallPriority { Normal, YieldsToLaterCalls };

class CommandTable {
public:
    // Refuses a name that is already taken (a programming error, thrown as std::logic_error).
    void add(std::string name, std::vector<ArgSpec> args, CommandHandler handler,
             CallPriority priority = CallPriority::Normal);

    bool contains(std::string_view name) const;
    bool yieldsToLaterCalls(std::string_view name) const;
    std::vector<std::string> names() const;

    // Checks the arguments (ArgumentError naming the argument, the command and the reason) and
    // runs the handler. An unknown command is an ArgumentError naming it.
    nlohmann::json run(std::string_view name, const nlohmann::json& args) const;

    // The checks alone, for callers that must refuse before doing anything else.
    void check(std::string_view name, const nlohmann::json& args) const;

private:
    struct Command {
        std::vector<ArgSpec> args;
        CommandHandler handler;
        CallPriority priority;
    };
    const Command& find(std::string_view name) const;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace koralis
