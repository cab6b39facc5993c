// Outside JSON read with a bound on nesting, and answers written with bytes as base64.
#include <gtest/gtest.h>

#include "host/security/untrusted_json.h"
#include "host/wire/answer_json.h"

namespace koralis::host {
namespace {

using nlohmann::json;

std::string nested(std::size_t depth, char open = '[', char close = ']', std::string_view inner = "1") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    text += inner;
    text.append(depth, close);
    return text;
}

// Catches: a nesting bound off by one, objects left unbounded, and the reader's own failures
// (syntax, a number past a double, text after the value) escaping as another exception type.
TEST(UntrustedJson, NestingIsBoundedAndEveryFaultIsUnreadableJson) {
    struct Case {
        std::string text;
        const char* refusal;  // part of the reason, or null when the text is read
    };
    const Case cases[] = {
        {nested(MAX_JSON_DEPTH), nullptr},
        {nested(MAX_JSON_DEPTH, '{', '}'), nullptr},
        {nested(MAX_JSON_DEPTH + 1), "nesting deeper than 64"},
        {nested(MAX_JSON_DEPTH + 1, '{', '}'), "nesting deeper than 64"},
        {nested(100'000), "nesting deeper than 64"},
        {R"({"quantity": 1e400})", "number overflow"},
        {R"({"a": 1} x)", "parse error"},
        {"[1, 2", "parse error"},
        {"", "parse error"},
        {R"({"a": [1, {"b": null}], "c": "é"})", nullptr},
    };
    for (const auto& c : cases) {
        if (!c.refusal) {
            EXPECT_EQ(parseUntrustedJson(c.text), json::parse(c.text)) << c.text.substr(0, 40);
            continue;
        }
        try {
            parseUntrustedJson(c.text);
            ADD_FAILURE() << "read: " << c.text.substr(0, 40);
        } catch (const UnreadableJson& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
        }
    }
}

// Catches: bytes answered as the library's {"bytes": [...], "subtype": null} object, and a wrong
// base64 tail.
TEST(AnswerJson, BinaryValuesBecomeBase64Text) {
    const json answer{{"fileName", "f.pdf"},
                      {"bytes", json::binary({0x25, 0x50, 0x44, 0x46, 0x00, 0xff})},
                      {"parts", json::array({json::binary({0x25}), json::binary({0x25, 0x50}), json::binary({})})}};
    EXPECT_EQ(answerText(answer), R"({"bytes":"JVBERgD/","fileName":"f.pdf","parts":["JQ==","JVA=",""]})");
    EXPECT_EQ(answerText(json{{"name", "caf\xE9"}}), "{\"name\":\"caf\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace koralis::host
