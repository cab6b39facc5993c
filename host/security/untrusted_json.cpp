#include "host/security/untrusted_json.h"

#include <string>

namespace koralis::host {
namespace {

using nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<json>;

// The library's own tree builder, counting how deep it is. sax_parse calls these members by their
// static type, so hiding the base's is enough.
class BoundedDomBuilder : public DomBuilder {
public:
    explicit BoundedDomBuilder(json& root) : DomBuilder(root, true) {}

    bool start_object(std::size_t length) {
        enter();
        return DomBuilder::start_object(length);
    }
    bool end_object() {
        --depth_;
        return DomBuilder::end_object();
    }
    bool start_array(std::size_t length) {
        enter();
        return DomBuilder::start_array(length);
    }
    bool end_array() {
        --depth_;
        return DomBuilder::end_array();
    }

private:
    void enter() {
        if (++depth_ > MAX_JSON_DEPTH) {
            throw UnreadableJson("nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels");
        }
    }
    std::size_t depth_ = 0;
};

}  // namespace

json parseUntrustedJson(std::string_view text) {
    json root;
    BoundedDomBuilder builder(root);
    try {
        // Strict: the whole text is one value. A number past the range of a double (1e400) is
        // refused by the reader as out of range, which is the text's fault like any syntax error.
        json::sax_parse(text, &builder, json::input_format_t::json, true, false);
    } catch (const json::exception& e) {
        throw UnreadableJson(e.what());
    }
    return root;
}

}  // namespace koralis::host
