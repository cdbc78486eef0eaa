/*
 * Checks how JSONLoad turns members of a rapidjson value into plain C++ values or engine values,
 * and what it returns and logs when a member is absent or of the wrong kind. The tests parse one
 * shared record, open a LogCapture, call the loaders and compare both the results and the captured
 * lines. Scalars fall back to zero, an empty string or false, typed arrays drop just the misfit
 * elements, and the nested conversions drop nulls. The last test runs failing lookups from a
 * table, with a new capture per row.
 */
#include "Common/JSONLoad.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

rapidjson::Document parse(const char* text) {
  rapidjson::Document document;
  document.Parse(text);
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // stand in a function that returns a document.
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

// The four typed lists each hold one misfit element, at index 1 or 2, so a skip in the middle and
// one at the end are both covered. Changing a member here shifts the expected indexes and the
// member count below.
const char* const kRecord = R"({
  "level": 3, "levelText": "12", "speed": 2.5, "name": "Nico", "on": true, "none": null,
  "ints": [1, "two", 3], "floats": [0.5, 1, "x"], "names": ["a", 2, "b"], "flags": [true, 0, false],
  "mixed": [1, 1.5, "s", false, null, {"k": null, "v": [2]}],
  "child": {"x": 1}
})";

TEST(JSONLoad, ScalarMembersWithTheirFallbacksAndLogLines) {
  const auto document = parse(kRecord);
  engine::LogCapture capture;
  EXPECT_EQ(JSONLoad::loadInt(document, "level"), 3);
  // Digits inside a string are converted, so "12" gives 12. The fraction 2.5 on the next line
  // gives 0 rather than 2, and does so silently, since the capture is still empty at the end of
  // this block.
  EXPECT_EQ(JSONLoad::loadInt(document, "levelText"), 12);
  EXPECT_EQ(JSONLoad::loadInt(document, "speed"), 0);  // a fraction is no integer
  EXPECT_FLOAT_EQ(JSONLoad::loadFloat(document, "speed"), 2.5f);
  EXPECT_FLOAT_EQ(JSONLoad::loadFloat(document, "level"), 3.0f);
  EXPECT_EQ(JSONLoad::loadString(document, "name"), "Nico");
  EXPECT_TRUE(JSONLoad::loadBool(document, "on"));
  EXPECT_TRUE(capture.lines().empty());

  // A null, an absent member and a member of the wrong kind share one message format. The exact
  // comparison also fixes one line per call, in call order.
  EXPECT_EQ(JSONLoad::loadInt(document, "none"), 0);
  EXPECT_EQ(JSONLoad::loadFloat(document, "absent"), 0.0f);
  EXPECT_EQ(JSONLoad::loadString(document, "level"), "");
  EXPECT_FALSE(JSONLoad::loadBool(document, "name"));
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"load none error", "load absent error",
                                                       "load level error", "load name error"}));
}

TEST(JSONLoad, TypedArraysSkipElementsOfAnotherKindNamingTheirIndex) {
  const auto document = parse(kRecord);
  engine::LogCapture capture;
  EXPECT_EQ(JSONLoad::loadArrayInt(document, "ints"), (std::vector<int>{1, 3}));
  // The integer 1 is accepted as 1.0f, so the text at index 2 is what gets skipped. In flags, by
  // contrast, the number 0 does not pass for false.
  EXPECT_EQ(JSONLoad::loadArrayFloat(document, "floats"), (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(JSONLoad::loadArrayString(document, "names"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(JSONLoad::loadArrayBool(document, "flags"), (std::vector<bool>{true, false}));
  EXPECT_EQ(capture.lines(),
            (std::vector<std::string>{"Load ints at 1 error", "Load floats at 2 error",
                                      "Load names at 1 error", "Load flags at 1 error"}));

  // The underscore variants skip the same elements but wrap the rest in engine values.
  EXPECT_EQ(JSONLoad::loadArray_Int(document, "ints"), (ValueVector{Value(1), Value(3)}));
  EXPECT_EQ(JSONLoad::loadArray_Float(document, "floats"), (ValueVector{Value(0.5f), Value(1.0f)}));
  EXPECT_EQ(JSONLoad::loadArray_String(document, "names"), (ValueVector{Value("a"), Value("b")}));
  EXPECT_EQ(JSONLoad::loadArray_Bool(document, "flags"), (ValueVector{Value(true), Value(false)}));

  // Drops the lines gathered so far, so that the exact list below sees just the two failing calls.
  capture.clear();
  EXPECT_TRUE(JSONLoad::loadArrayInt(document, "level").empty());
  EXPECT_TRUE(JSONLoad::loadArray_String(document, "absent").empty());
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"load level error", "load absent error"}));
}

TEST(JSONLoad, NestedConversionsLeaveNullsOut) {
  const auto document = parse(kRecord);
  // Six elements become five: the null is left out, and the inner map loses its null k but keeps
  // v.
  const ValueVector mixed{Value(1), Value(1.5), Value("s"), Value(false),
                          Value(ValueMap{{"v", ValueVector{Value(2)}}})};
  EXPECT_EQ(JSONLoad::loadArray(document, "mixed"), mixed);
  EXPECT_EQ(JSONLoad::loadDictionary(document, "child"), (ValueMap{{"x", Value(1)}}));
  EXPECT_EQ(JSONLoad::toDictionary(document).count("none"), 0u);
  EXPECT_EQ(JSONLoad::toDictionary(document).size(), 11u);  // twelve members, one null
}

TEST(JSONLoad, MissingOrMistypedContainersGiveEmptyResultsWithTheirLines) {
  const auto document = parse(kRecord);
  // A default-constructed rapidjson value is null, which is reported differently from a number
  // such as the one below.
  const rapidjson::Value null;
  const rapidjson::Value number(5);
  struct Case {
    const char* name;
    // Deferred, so that the call runs inside the capture opened for its row. For the scalar row it
    // means that the default 0 came back.
    std::function<bool()> empty;
    const char* line;
  };
  const Case cases[] = {
      {"array not an array", [&] { return JSONLoad::loadArray(document, "child").empty(); },
       "load child error"},
      {"dictionary of null", [&] { return JSONLoad::loadDictionary(null, "child").empty(); },
       "load dictionary params null"},
      {"dictionary member null", [&] { return JSONLoad::loadDictionary(document, "none").empty(); },
       "load none failed"},
      {"dictionary member absent",
       [&] { return JSONLoad::loadDictionary(document, "nope").empty(); }, "load nope failed"},
      {"members of a number", [&] { return JSONLoad::loadDictionary(number, "x").empty(); },
       "load x failed"},
      {"toArray of an object", [&] { return JSONLoad::toArray(document).empty(); },
       "get array failed"},
      {"toDictionary of null", [&] { return JSONLoad::toDictionary(null).empty(); },
       "load dictionary params null"},
      {"toDictionary of a number", [&] { return JSONLoad::toDictionary(number).empty(); },
       "load dictionary params not an object"},
      {"scalar of a number", [&] { return JSONLoad::loadInt(number, "x") == 0; }, "load x error"},
  };
  for (const auto& c : cases) {
    engine::LogCapture capture;
    EXPECT_TRUE(c.empty()) << c.name;
    EXPECT_TRUE(capture.contains(c.line)) << c.name;
  }
}

}  // namespace
