#pragma once
// Reading the members of an argument that is an object or a list of objects (a supplier, the
// lines of an order, the rows of a sheet). A member missing or of the wrong type is refused as an
// ArgumentError naming the command and the member's place: lines[2].quantity.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace koralis {

class MemberArgs {
public:
    explicit MemberArgs(std::string command) : command_(std::move(command)) {}

    std::string text(const nlohmann::json& object, const std::string& where, const char* name) const;
    // Absent or null → nullopt.
    std::optional<std::string> optionalText(const nlohmann::json& object, const std::string& where,
                                            const char* name) const;
    double number(const nlohmann::json& object, const std::string& where, const char* name) const;
    // `item`, which must be an object.
    const nlohmann::json& object(const nlohmann::json& item, const std::string& where) const;

    [[noreturn]] void refuse(const std::string& where, const char* reason) const;

private:
    std::string command_;
};

}  // namespace koralis
