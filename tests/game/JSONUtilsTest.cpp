/*
 * Exercises JSONUtils in both directions: engine values, older ref-counted containers and
 * rapidjson documents to text, and text back to values or documents. Most tests compare exact
 * output strings, so key order, spacing and number precision are part of what is fixed here.
 * Failures are seen as an empty or null result, in several cases together with a line in a
 * LogCapture. The tests share one lazily made instance, which the last test destroys and makes
 * again.
 */
#include "Common/JSONUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

// Asks for the instance on each call instead of keeping a reference, which would dangle once
// destroyInstance has run.
JSONUtils& json() {
  return *JSONUtils::getInstance();
}

TEST(JSONUtils, WritesEngineValuesCompactlyWithThePrecisionOfTheirKind) {
  struct Case {
    const char* name;
    Value value;
    const char* text;
  };
  // A float is written with float precision: 1.0f / 3.0f gives seven digits, where widening it to
  // double first would give 0.3333333432674408. Maps come out in key order, so the entry b, listed
  // first, is written after a. Infinity becomes null because JSON has no number for it.
  const Case cases[] = {
      {"one string entry", ValueMap{{"name", Value("Nico")}}, R"({"name":"Nico"})"},
      {"integer and boolean", ValueVector{Value(1), Value(false)}, "[1,false]"},
      {"third as float", ValueVector{Value(1.0f / 3.0f)}, "[0.3333333]"},
      {"third as double", ValueVector{Value(1.0 / 3.0)}, "[0.3333333333333333]"},
      {"tenth in both kinds", ValueVector{Value(0.1f), Value(0.1)}, "[0.1,0.1]"},
      {"escaped quotation mark", ValueMap{{"say", Value("a \"b\"")}}, R"({"say":"a \"b\""})"},
      {"escaped solidus and controls", ValueVector{Value("\\\n\x01")}, R"(["\\\n\u0001"])"},
      {"japanese as it stands", ValueVector{Value("日本")}, "[\"日本\"]"},
      {"nested in key order",
       ValueMap{{"b", ValueVector{Value(ValueMap{})}}, {"a", ValueMap{{"x", Value(true)}}}},
       R"({"a":{"x":true},"b":[{}]})"},
      {"empty map", ValueMap{}, "{}"},
      {"empty list", ValueVector{}, "[]"},
      {"infinity has no JSON number", ValueVector{Value(1.0 / 0.0)}, "[null]"},
  };
  for (const auto& c : cases) EXPECT_EQ(json().JSONStringFromValue(c.value), c.text) << c.name;
}

TEST(JSONUtils, NullEntriesAreLeftOutAndNeverLeaveADanglingKey) {
  engine::LogCapture capture;
  // The key must be dropped along with its null value; writing the key first and then skipping the
  // value would give invalid JSON.
  EXPECT_EQ(json().JSONStringFromDictionary({{"gone", Value()}, {"kept", Value(2)}}),
            R"({"kept":2})");
  // A map holding only nulls is still an object text, so its parent stays valid JSON.
  EXPECT_EQ(
      json().JSONStringFromArray({Value(ValueMap{{"gone", Value()}}), Value(ValueVector{Value()})}),
      "[{},[]]");
  EXPECT_TRUE(capture.contains("JSONUtils: unknown format type."));
}

TEST(JSONUtils, ValueOfAnotherKindThanMapOrListHasNoText) {
  engine::LogCapture capture;
  // A null value is silent while the number 3 is logged, so the empty-capture check has to come
  // between the two calls.
  EXPECT_EQ(json().JSONStringFromValue(Value()), "");
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_EQ(json().JSONStringFromValue(Value(3)), "");
  EXPECT_EQ(capture.lines(), std::vector<std::string>{"JSONUtils: invalid json object."});
}

TEST(JSONUtils, OlderContainersWriteFixedPointNumbersAndSkipUnknownKinds) {
  // A type the writer cannot know, placed once in the list and once in the dictionary to reach the
  // skipping path of both containers.
  class Stranger final : public engine::Ref {};
  auto inner = engine::Array::create();
  inner->addObject(engine::BoxedInteger::create(-4));
  inner->addObject(engine::makeRef<Stranger>());
  inner->addObject(engine::BoxedFloat::create(0.5f));
  auto dictionary = engine::Dictionary::create();
  dictionary->setObject(engine::BoxedDouble::create(1.0 / 3.0), "d");
  dictionary->setObject(engine::BoxedString::create("q\""), "s");
  dictionary->setObject(engine::BoxedBool::create(true), "t");
  dictionary->setObject(inner, "list");
  dictionary->setObject(engine::makeRef<Stranger>(), "z");

  engine::LogCapture capture;
  // Numbers have six decimals here, so 0.5f becomes 0.500000, unlike the shortest form used for
  // engine values. The entries follow key order, not insertion order: list was set last but one
  // and is written second.
  EXPECT_EQ(json().JSONStringFromParamsDictionary(dictionary.get()),
            R"({"d":0.333333,"list":[-4,0.500000],"s":"q\"","t":true})");
  EXPECT_TRUE(capture.contains("dont know type"));
  EXPECT_TRUE(capture.contains("don't know format"));
  EXPECT_EQ(json().JSONStringFromParamsDictionary(nullptr), "");
  EXPECT_EQ(json().JSONStringFromParamsArray(nullptr), "");
}

TEST(JSONUtils, ReadsObjectsAndArraysIntoValuesAndRefusesOtherTexts) {
  const Value map =
      json().valueFromString(R"({"n":3,"x":1.5,"s":"日本","b":true,"gone":null,"l":[1,[2],{}]})");
  // ASSERT stops the test here, since reading a value of another kind as a map would make the
  // later comparison meaningless.
  ASSERT_EQ(map.getType(), Value::Type::Map);
  const ValueMap expected{
      {"n", Value(3)},
      {"x", Value(1.5)},
      {"s", Value("日本")},
      {"b", Value(true)},
      {"l", ValueVector{Value(1), Value(ValueVector{Value(2)}), Value(ValueMap{})}}};
  EXPECT_EQ(map.asValueMap(), expected);
  // 2.0 stays a floating-point value and does not collapse to the integer 2; the null before it is
  // dropped from the list.
  EXPECT_EQ(json().valueFromString("[null,2.0]"), Value(ValueVector{Value(2.0)}));

  struct Refused {
    const char* text;
    const char* line;
  };
  // The numbers in the messages are rapidjson's own type codes: 5 for a string, 6 for a number, 0
  // for null. These texts are valid JSON, but their top level is neither an object nor an array.
  const Refused refused[] = {
      {"{\"a\":", "=======Cannot parse json string: {\"a\":"},
      {"\"text\"", "=======Unknown json type: 5"},
      {"42", "=======Unknown json type: 6"},
      {"null", "=======Unknown json type: 0"},
  };
  for (const auto& r : refused) {
    engine::LogCapture capture;
    EXPECT_TRUE(json().valueFromString(r.text).isNull()) << r.text;
    EXPECT_TRUE(capture.contains(r.line)) << r.text;
  }
}

TEST(JSONUtils, DeepNestingIsRefusedInsteadOfExhaustingTheStack) {
  // One level past the limit. The text is well formed, so depth is the sole ground for refusing
  // it.
  const int depth = JSONUtils::kMaxNesting + 1;
  const std::string deep = std::string(depth, '[') + std::string(depth, ']');
  rapidjson::Document document;
  engine::LogCapture capture;
  EXPECT_FALSE(json().parseJSONFromString(document, deep));
  // What counts is that the call returns at all: a recursive parser would take one stack frame or
  // more per bracket.
  EXPECT_TRUE(json().valueFromString(std::string(200000, '[')).isNull());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(json().parseJSONFromString(document, "[\"" + std::string(depth, '[') + "\"]"));
  // Exactly kMaxNesting levels, which makes the limit inclusive.
  const std::string allowed = std::string(depth - 1, '[') + std::string(depth - 1, ']');
  EXPECT_TRUE(json().parseJSONFromString(document, allowed));
}

TEST(JSONUtils, DocumentsSerialiseCompactlyAndArraysConvertOnlyWhenEveryElementFits) {
  rapidjson::Document document;
  ASSERT_TRUE(json().parseJSONFromString(document, R"({ "a" : [1, 2],
      "d": [0.5, 2.5], "m": [1, 2.5], "b": [true, false], "n": null })"));
  EXPECT_EQ(json().stringFromJSON(document),
            R"({"a":[1,2],"d":[0.5,2.5],"m":[1,2.5],"b":[true,false],"n":null})");
  // A null value gives an empty string at the top level, although it is written as null inside the
  // document above.
  EXPECT_EQ(json().stringFromJSON(document["n"]), "");

  EXPECT_EQ(json().vectorIntFromJSON(document["a"]), (std::vector<int>{1, 2}));
  EXPECT_EQ(json().vectorDoubleFromJSON(document["d"]), (std::vector<double>{0.5, 2.5}));
  EXPECT_EQ(json().vectorBoolFromJSON(document["b"]), (std::vector<bool>{true, false}));
  // One misfit empties the whole result instead of being skipped, so [1,2.5] is neither an int nor
  // a double vector. JSONLoad's typed loaders differ: they drop the element and take 1 as a float.
  EXPECT_TRUE(json().vectorIntFromJSON(document["m"]).empty());
  EXPECT_TRUE(json().vectorDoubleFromJSON(document["m"]).empty());  // 1 is an integer here
  EXPECT_TRUE(json().vectorDoubleFromJSON(document["a"]).empty());
  EXPECT_TRUE(json().vectorIntFromJSON(document).empty());  // not an array
}

TEST(JSONUtils, InstanceIsMadeOnFirstUseAndCanBeDestroyed) {
  JSONUtils* first = JSONUtils::getInstance();
  EXPECT_EQ(JSONUtils::getInstance(), first);
  JSONUtils::destroyInstance();
  // Checks just for non-null, because the new instance may well get the old address.
  EXPECT_NE(JSONUtils::getInstance(), nullptr);
}

}  // namespace
