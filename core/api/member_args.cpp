/*
 * Reads the members of object arguments one at a time; each reader checks presence and type, and
 * on failure throws through refuse with the member's dotted place appended to `where`.
 */
#include "core/api/member_args.h"

#include "core/api/errors.h"

namespace koralis {

void MemberArgs::refuse(const std::string& where, const char* reason) const {
    // With command_ "add_order" and where "lines[2].quantity", this throws: add_order: argument
    // "lines[2].quantity" must be a number.
    throw ArgumentError(command_ + ": argument \"" + where + "\" " + reason);
}

std::string MemberArgs::text(const nlohmann::json& object, const std::string& where, const char* name) const {
    const auto it = object.find(name);
    // refuse never returns, so the dereference below runs only on a member found as a string.
    if (it == object.end() || !it->is_string()) refuse(where + "." + name, "must be a string");
    return it->get<std::string>();
}

std::optional<std::string> MemberArgs::optionalText(const nlohmann::json& object, const std::string& where,
                                                    const char* name) const {
    const auto it = object.find(name);
    // Null counts as not given, so only a present non-null member is type-checked.
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) refuse(where + "." + name, "must be a string when given");
    return it->get<std::string>();
}

double MemberArgs::number(const nlohmann::json& object, const std::string& where, const char* name) const {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) refuse(where + "." + name, "must be a number");
    return it->get<double>();
}

const nlohmann::json& MemberArgs::object(const nlohmann::json& item, const std::string& where) const {
    if (!item.is_object()) refuse(where, "must be an object");
    return item;
}

}  // namespace koralis
