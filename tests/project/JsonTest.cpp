// The JSON writer's escaping and nesting, read back by the JSON reader.

#include <gtest/gtest.h>

#include "project/Json.h"

using namespace marvique;

TEST(Json, QuotesEveryTextAsValidJson) {
  const std::pair<std::string, std::string> kCases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"a\r\nb\tc", "\"a\\r\\nb\\tc\""},
      {std::string("nul\0x", 5), "\"nul\\u0000x\""},
      {"\x1F", "\"\\u001F\""},
      {"N\xC3\xA6ste \xE2\x82\xAC", "\"N\xC3\xA6ste \xE2\x82\xAC\""},  // UTF-8 passes through
      {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},                  // not UTF-8: U+FFFD
      {"lone \xED\xA0\x80", "\"lone \\uD800\""},                       // a surrogate of a UTF-16 file
  };
  for (const auto& [text, quoted] : kCases) EXPECT_EQ(JsonQuote(text), quoted);
}

// Chained calls build an empty object, an array holding one value of each scalar kind, and an
// object under an empty key. The parsed result must give back the same values.
TEST(Json, WriterOutputReadsBack) {
  TJsonWriter json;
  json.BeginObject();
  json.Key("empty").BeginObject().EndObject();
  json.Key("list").BeginArray().Int(-3).Bool(true).Null().String("x\"y").EndArray();
  json.Key("").BeginObject().Key("size").Int(12).EndObject();
  json.EndObject();
  std::string text = json.str();
  EXPECT_EQ(text.back(), '\n');
  TJsonValue value = TJsonValue::Parse(text);
  EXPECT_TRUE(value["empty"].AsObject().empty());
  const auto& list = value["list"].AsArray();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].AsNumber(), -3);
  EXPECT_TRUE(list[1].AsBool());
  EXPECT_TRUE(list[2].IsNull());
  EXPECT_EQ(list[3].AsString(), "x\"y");
  EXPECT_EQ(value[""]["size"].AsNumber(), 12);
}

// The texts are, in order: empty input, an unclosed object, a missing colon, a trailing comma, an
// unclosed string, text after the value, a cut literal, an unknown escape, and a number followed
// by other characters.
TEST(Json, ReaderRejectsMalformedDocuments) {
  for (const char* text : {"", "{", "{\"a\" 1}", "[1,]", "\"open", "{} x", "tru", "\"\\q\"", "01x"})
    EXPECT_THROW(TJsonValue::Parse(text), TJsonError) << text;
  EXPECT_EQ(TJsonValue::Parse("\"\\ud83d\\ude42\"").AsString(), "\xF0\x9F\x99\x82");
  // A key that an object lacks throws rather than giving a null value.
  EXPECT_THROW(TJsonValue::Parse("{}")["missing"], TJsonError);
}
