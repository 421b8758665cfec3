#include <gtest/gtest.h>

#include <string>

#include "engine/json/Json.h"

namespace {

using engine::decodeJson;
using engine::encodeJson;
using engine::JsonKind;
using engine::JsonValue;

TEST(JsonDecode, ScalarsKeepTheirKinds) {
  struct Case {
    const char* text;
    JsonKind kind;
  };
  const Case cases[] = {{"null", JsonKind::Null},      {"true", JsonKind::Bool},
                        {"false", JsonKind::Bool},     {"0", JsonKind::Number},
                        {"-12.5e3", JsonKind::Number}, {"\"x\"", JsonKind::String},
                        {"[]", JsonKind::Array},       {"{}", JsonKind::Object}};
  for (const Case& c : cases) {
    const auto r = decodeJson(c.text);
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error;
    EXPECT_EQ(r.value->kind(), c.kind) << c.text;
  }
}

TEST(JsonDecode, NumbersReadExactlyAndPrintShortest) {
  struct Case {
    const char* text;
    double number;
    const char* shortest;
    bool integer;
  };
  const Case cases[] = {{"42", 42, "42", true},
                        {"-7", -7, "-7", true},
                        {"1.5", 1.5, "1.5", false},
                        {"42.0", 42, "42", false},
                        {"0.1", 0.1, "0.1", false},
                        {"1e21", 1e21, "1e+21", false},
                        {"9007199254740993", 9007199254740992.0, "9007199254740993", true}};
  for (const Case& c : cases) {
    const auto r = decodeJson(c.text);
    ASSERT_TRUE(r.ok()) << c.text;
    EXPECT_EQ(*r.value->asNumber(), c.number) << c.text;
    EXPECT_EQ(*r.value->numberText(), c.shortest) << c.text;
    EXPECT_EQ(r.value->asInteger().has_value(), c.integer) << c.text;
  }
}

TEST(JsonDecode, ObjectsKeepMemberOrderAndTheLastRepeatWins) {
  const auto r = decodeJson(R"({"b":1,"a":[true,null,"s"],"b":2})");
  ASSERT_TRUE(r.ok());
  const auto* obj = r.value->asObject();
  ASSERT_NE(obj, nullptr);
  ASSERT_EQ(obj->size(), 3u);
  EXPECT_EQ((*obj)[0].first, "b");
  EXPECT_EQ((*obj)[1].first, "a");
  EXPECT_EQ(*r.value->find("b")->asInteger(), 2);
  EXPECT_EQ(r.value->find("missing"), nullptr);
  const auto* arr = r.value->find("a")->asArray();
  ASSERT_NE(arr, nullptr);
  ASSERT_EQ(arr->size(), 3u);
  EXPECT_EQ((*arr)[0].asBool(), true);
  EXPECT_TRUE((*arr)[1].isNull());
  EXPECT_EQ(*(*arr)[2].asString(), "s");
}

TEST(JsonDecode, AccessorsOfAnotherKindAnswerNothing) {
  const auto r = decodeJson(R"("text")");
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r.value->asNumber());
  EXPECT_FALSE(r.value->asBool());
  EXPECT_EQ(r.value->asArray(), nullptr);
  EXPECT_EQ(r.value->asObject(), nullptr);
  EXPECT_EQ(r.value->find("text"), nullptr);
  EXPECT_FALSE(r.value->numberText());
}

TEST(JsonDecode, StringsDecodeEscapesAndUnicode) {
  const auto r = decodeJson(R"("a\"b\\c\n\u00e9\ud83d\ude00")");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(*r.value->asString(), "a\"b\\c\n\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(JsonDecode, BadDocumentsAreErrorsNotExceptions) {
  const char* cases[] = {"",
                         "   ",
                         "<html><body>500</body></html>",
                         R"({"response":1,"result":[{"id":"1"})",
                         R"({"a":1,})",
                         R"([1,2)",
                         "nul",
                         "\"unterminated",
                         "\"bad utf8 \xC3\x28\"",
                         "{} {}",
                         "01"};
  for (const char* text : cases) {
    const auto r = decodeJson(text);
    EXPECT_FALSE(r.ok()) << text;
    EXPECT_FALSE(r.error.empty()) << text;
  }
}

TEST(JsonDecode, DeepNestingIsRefusedNotOverflowed) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const auto r = decodeJson(deep);
  EXPECT_FALSE(r.ok());
}

TEST(JsonEncode, RoundTripsInStoredOrder) {
  const std::string text =
      R"({"response":1,"result":[{"id":"7","n":-3,"f":1.5,"ok":true,"none":null,"list":[]}]})";
  const auto r = decodeJson(text);
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(encodeJson(*r.value), text);
}

TEST(JsonEncode, EscapesWhatJsonRequires) {
  const JsonValue v(std::string("q\"b\\n\n\x01t\tend\xC3\xA9"));
  EXPECT_EQ(encodeJson(v), "\"q\\\"b\\\\n\\n\\u0001t\\tend\xC3\xA9\"");
  const auto back = decodeJson(encodeJson(v));
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back.value, v);
}

}  // namespace
