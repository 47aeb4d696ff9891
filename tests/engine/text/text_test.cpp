/*
 * Holds the UTF-8 and string helpers to literal results, one TEST for each group of rules, with no
 * state shared between them.
 */
#include <gtest/gtest.h>

#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace {

using namespace engine;

TEST(Utf8Text, GoesByCodePoint) {
  const std::string text = "aé€😀";
  EXPECT_EQ(Utf8::Length(text), 4u);
  EXPECT_EQ(Utf8::Encode(Utf8::Decode(text)), text);
  EXPECT_EQ(Utf8::Substring(text, 1, 2), "é€");
  // Nine is past the four code points but short of the ten bytes, so the whole text comes back
  // only if the limit counts code points.
  EXPECT_EQ(Utf8::Cut(text, 9), text);
  EXPECT_EQ(Utf8::Previous(text, text.size()), 6u);
  EXPECT_EQ(Utf8::ToUpper("été ж"), "ÉTÉ Ж");
  EXPECT_TRUE(Strings::EqualsIgnoringCase("ÉTÉ", "été"));
}

TEST(Utf8Text, CountsEachBadByteOnce) {
  // Cut short, overlong, a surrogate, beyond the last code point, stray continuations.
  for (const std::string text : {"\xE2\x82", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80\x80"}) {
    // One replacement for each byte, so the cut-short pair at the head of the list gives two.
    EXPECT_EQ(Utf8::Decode(text), std::u32string(text.size(), Utf8::kReplacement));
    EXPECT_EQ(Utf8::Previous(text, text.size()), text.size() - 1);
  }
}

TEST(StringHelpers, ReadOnlyWholeNumbersThatFit) {
  EXPECT_EQ(Strings::ParseInt(" +12\n"), 12);
  EXPECT_EQ(Strings::ParseDouble("-2.5e3"), -2500);
  // The last of these is one more than a 32-bit int can hold.
  for (const char* text : {"", "+", "+-1", "1x", "1.0", "2147483648"}) EXPECT_FALSE(Strings::ParseInt(text)) << text;
  for (const char* text : {"nan", "inf", "1e99", "1,5"}) EXPECT_FALSE(Strings::ParseFloat(text)) << text;
}

TEST(StringHelpers, WriteTheShortestNumber) {
  EXPECT_EQ(Strings::FromNumber(3.0), "3");
  EXPECT_EQ(Strings::FromNumber(0.1f), "0.1");
  EXPECT_EQ(Strings::FromNumber(1e6), "1000000");
}

TEST(StringHelpers, SplitReplaceAndEscape) {
  EXPECT_EQ(Strings::Split("a,,b,", ','), (std::vector<std::string>{"a", "", "b", ""}));
  // What was put in is not searched again, so three letters become six and no more.
  EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
  // The second argument lists what stays as it is: the colon survives while the slash becomes %2F.
  EXPECT_EQ(Strings::PercentEncode("a b/é:", ":"), "a%20b%2F%C3%A9:");
  EXPECT_EQ(Strings::PercentDecode("%zz%4%c3%A9"), "%zz%4é");
}

}  // namespace
