/*
 * Checks JSON text and the conversion between JSON and records. Lamp and Bulb serve as the
 * records: each names its members in one Fields method, which the archive runs for reading as well
 * as for writing. The tests parse a text, read it into a Lamp and compare what is written back,
 * which defaults stay, or what the error says. Bulbs sit in a list inside the lamp, so error paths
 * must carry an index too.
 */
#include <map>

#include "support/engine_test.h"

namespace {

// The gap between 1 and 7 leaves numbers without a name, such as 5. The underscore is needed
// because default is a keyword; in JSON the name is "default".
enum class Finish { None = -1, Matt, Gloss, default_ = 7 };

struct Bulb {
  int watts = 40;
  Finish finish = Finish::Matt;
  // Required matters to strict reading alone; otherwise a bulb without watts keeps 40.
  void Fields(Archive& a) { a.Required("watts", watts)("finish", finish); }
};

struct Lamp {
  std::string name = "Desk";
  float brightness = 1;
  std::vector<Bulb> bulbs;
  std::map<int, std::string> labels;
  std::optional<DateTime> bought;
  Vec2 place{0};
  Color tint;
  void Fields(Archive& a) {
    // The order of these calls is the order of the members in the written text, which
    // WritesWhatItRead compares exactly.
    a("name", name)("brightness", brightness)("bulbs", bulbs)("labels", labels);
    a("bought", bought)("place", place)("tint", tint);
  }
};

TEST(JsonText, KeepsOrderKindsAndDigits) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the number must not pass through
  // one. Likewise 2.0 must not shrink to 2.
  const std::string text = R"({"z":1,"a":[2.0,0.1,true,null,"é\n"],"big":9007199254740993,"none":{}})";
  EXPECT_EQ(Json::Parse(text).Dump(), text);
  // Widened to double, 0.1f would print as 0.10000000149011612, so the digits have to be chosen
  // for a float.
  EXPECT_EQ(Json(0.1f).Dump(), "0.1");
  // The byte FF never occurs in UTF-8 and is replaced by U+FFFD, which keeps the output valid
  // text.
  EXPECT_EQ(Json("a\xFF").Dump(), "\"a\uFFFD\"");
  // A number beyond the range of int is clamped, since converting it directly would be undefined.
  EXPECT_EQ(Json::Parse("1e30").AsInt(), std::numeric_limits<int>::max());
}

TEST(JsonText, RefusesBrokenAndBottomlessText) {
  // 1e999 is too large for a double. The 100,000 nested lists are well formed, but a parser that
  // recursed without a limit would run out of stack.
  for (const std::string& text : {std::string(), std::string("{\"a\":}"), std::string("[1] 2"), std::string("1e999"),
                                  std::string(100'000, '[') + std::string(100'000, ']')}) {
    EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 20);
    EXPECT_THROW(Json::Parse(text), DataError);
  }
}

TEST(JsonText, TakesTheValueOfItsOwnMember) {
  Json json = Json::Parse(R"({"inner":{"list":[1,2]}})");
  // The source lives inside the target, so the old value must not be freed before the inner one
  // has been taken out.
  json = json["inner"];
  EXPECT_EQ(json.Dump(), R"({"list":[1,2]})");
}

TEST(Archiving, WritesWhatItRead) {
  // The finish 5 has no name and must come back as a number, while "default" and "None" come back
  // as names. The map's key -3 travels as text.
  const std::string text =
      R"({"name":"Floor","brightness":0.3,"bulbs":[{"watts":9,"finish":"default"},{"watts":1,"finish":"None"},)"
      R"({"watts":2,"finish":5}],"labels":{"-3":"x"},"bought":"2026-03-09T17:05:00.250","place":[1.5,2.0],)"
      R"("tint":"#FF800040"})";
  EXPECT_EQ(Archive::Write(Archive::Read<Lamp>(Json::Parse(text))).Dump(), text);
}

TEST(Archiving, MissingAndNullFieldsKeepTheirDefaults) {
  // The null leaves the name alone just as a missing member would, BULBS matches only because case
  // is ignored, and the finish is given by its number.
  const auto lamp = Archive::Read<Lamp>(Json::Parse(R"({"name":null,"BULBS":[{"finish":1}]})"), {.ignoreCase = true});
  EXPECT_EQ(lamp.name, "Desk");
  ASSERT_EQ(lamp.bulbs.size(), 1u);
  EXPECT_EQ(lamp.bulbs[0].watts, 40);
  EXPECT_EQ(lamp.bulbs[0].finish, Finish::Gloss);
}

TEST(Archiving, ErrorsNameTheSourceAndTheField) {
  // Each message is only the beginning of the expected one. 3000000000 is whole but exceeds the
  // largest int, 2147483647, so it gets the same message as 1.5.
  const std::pair<const char*, const char*> cases[] = {
      {"[]", "lamp.json: the value should be an object but is a list"},
      {R"({"bulbs":[{},{"watts":"9"}]})", "lamp.json: bulbs[1].watts should be a number but is text"},
      {R"({"bulbs":[{"watts":3000000000}]})", "lamp.json: bulbs[0].watts should be a whole number"},
      {R"({"bulbs":[{"watts":1.5}]})", "lamp.json: bulbs[0].watts should be a whole number"},
      {R"({"bulbs":[{"finish":"Satin"}]})", "lamp.json: bulbs[0].finish has the unknown value \"Satin\""},
      {R"({"labels":{"x":""}})", "lamp.json: labels.x should have a whole number"},
      {R"({"place":[1]})", "lamp.json: place should be [x, y]"},
      {R"({"tint":"#12345G"})", "lamp.json: tint should be a colour"},
      {R"({"bought":"2026-02-30"})", "lamp.json: bought should be a date"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Archive::Read<Lamp>(Json::Parse(text), {.source = "lamp.json"});
      // Reached only if the reading did not throw.
      ADD_FAILURE() << text;
    } catch (const DataError& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with(message)) << error.what();
    }
  }
}

TEST(Archiving, StrictReadingRefusesWhatTheRecordDoesNotDeclare) {
  // These messages are compared in full. A suggestion belongs to a near miss such as "wats";
  // "colour" resembles no member closely and gets none.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"bulbs":[{"watts":9,"wats":9}]})", R"(bulbs[0] has the unknown member "wats" (did you mean "watts"?))"},
      {R"({"Name":"Floor"})", R"(the value has the unknown member "Name" (did you mean "name"?))"},
      {R"({"bulbs":[{"watts":9}],"colour":"#FFFFFF"})", R"(the value has the unknown member "colour")"},
      {R"({"bulbs":[{"watts":9,"finish":5}]})", "bulbs[0].finish has the unknown value 5"},
      {R"({"bulbs":[{"watts":9,"finish":-2}]})", "bulbs[0].finish has the unknown value -2"},
      {R"({"bulbs":[{"finish":"Gloss"}]})", "bulbs[0].watts is missing"},
      {R"({"bulbs":[{"watts":null}]})", "bulbs[0].watts is missing"},
  };
  for (const auto& [text, message] : cases) {
    try {
      Archive::Read<Lamp>(Json::Parse(text), {.source = "lamp.json", .strict = true});
      ADD_FAILURE() << text;
    } catch (const DataError& error) {
      EXPECT_EQ(error.what(), "lamp.json: " + std::string(message));
    }
    // A save that an older or a newer build wrote reads as well as it can.
    EXPECT_NO_THROW(Archive::Read<Lamp>(Json::Parse(text), {.source = "lamp.json"})) << text;
  }
  const auto lamp = Archive::Read<Lamp>(Json::Parse(R"({"bulbs":[{"watts":9,"finish":"default"}]})"), {.strict = true});
  EXPECT_EQ(lamp.bulbs.at(0).finish, Finish::default_);
  EXPECT_EQ(lamp.brightness, 1) << "a member that is not required keeps its default";
}

}  // namespace
