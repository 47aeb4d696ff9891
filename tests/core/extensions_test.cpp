/*
 * Pins down the helpers for numbers, texts, addresses, colours, lists and maps by pairs of input
 * and exact result. Many of the cases are edges: empty input, absent elements, ties, missing
 * numbers and values at the limit of their type. Random helpers are checked by seeding the
 * generator and repeating the draws by hand, or by properties that hold for any draw. Changes to
 * the order or number of draws therefore fail here even if the results still look random.
 */
#include "core/extensions/array_ext.h"
#include "core/extensions/dictionary_ext.h"
#include "core/extensions/helper.h"
#include "core/extensions/math_ext.h"
#include "core/extensions/number_ext.h"
#include "core/extensions/string_ext.h"
#include "core/fake_name.h"
#include "core/links.h"
#include "core/range.h"
#include "support/engine_test.h"

namespace {

using Ints = std::vector<int>;
using Extensions = EngineTest;

TEST_F(Extensions, ShortNumbersCutAndNeverRound) {
  using NumberExt::ToShortString;
  // The type of the number chooses the form: an int gets no decimals, a long gets two. 999999 as a
  // long is cut to 999.99K, as rounding would show 1000.00K. After T for 10^12 the units go on in
  // letters, aa for 10^15, ab for 10^18 and ad for 10^24. The largest double, about 179.76 *
  // 10^306, is 97 units after aa, and 97 = 3 * 26 + 19 gives dt. Numbers beyond the last unit keep
  // zz.
  const std::pair<std::string, const char*> cases[] = {
      {ToShortString(999), "999"},
      {ToShortString(123456), "123K"},
      {ToShortString(2147483647), "2B"},
      {ToShortString(1234567, 9), "1,234,567"},
      {ToShortString(2147483647, 9), "2,147,483K"},
      {ToShortString(-123456, 9), "-123,456"},
      {ToShortString(999L), "999"},
      {ToShortString(999999L), "999.99K"},
      {ToShortString(1234L, 4), "1,234.00"},
      {ToShortString(1'000'000'000'000'000'000L), "1.00ab"},
      {ToShortString(1234567.f, 6, 0), "1,234K"},
      {ToShortString(999.6f), "1K"},
      {ToShortString(1e12f), "1.00T"},
      {ToShortString(1e24), "1.00ad"},
      {ToShortString(-0.2), "0"},
      {ToShortString(std::numeric_limits<double>::max()), "179.76dt"},
      {ToShortString("12.345", 4, 2), "12.34"},
      {ToShortString("1234", 3, 5), "1.23400K"},
      {ToShortString("1234567", 2), "1234567"},
      {ToShortString(std::string(3000, '1'), 3), "111zz"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST_F(Extensions, Texts) {
  // Hours appear from 3600 s on and days from 86400 s: 90061 is a day, an hour, a minute and a
  // second. Fractions are cut and negative times count as zero. In titles a word all in capitals
  // is left alone, and a term without a translation comes back as it is.
  const std::pair<std::string, const char*> cases[] = {
      {Helper::ToHourFormat(-5), "00:00"},
      {Helper::ToHourFormat(3599.9), "59:59"},
      {Helper::ToHourFormat(3600), "01:00:00"},
      {Helper::ToHourFormat(90061), "1d 01:01:01"},
      {Helper::GenerateSHA256("abc").substr(0, 16), "BA7816BF8F01CFEA"},
      {StringExt::ToTitleCase("it's  an éCLAIR, NASA well-known"), "It's  An Éclair, NASA Well-Known"},
      {StringExt::SplitTitleCase("PlayerNameID"), "Player Name I D"},
      {StringExt::ToLocalized("TXT_BOOT_SIGN_IN"), "Signing in"},
      {StringExt::ToLocalized("TXT_NO_SUCH_TERM"), "TXT_NO_SUCH_TERM"},
      {kivra::Range{0.1f, 3}.ToString(), "(0.1, 3)"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

  // Spaces around the number, group separators, exponents, brackets and a trailing minus are
  // accepted, but a sign or a bracket without digits is not.
  for (const char* number : {" -1,234.5e3 ", "(12)", "7-"}) EXPECT_TRUE(NumberExt::IsNumeric(number)) << number;
  for (const char* other : {"", "-", "(", "1x"}) EXPECT_FALSE(NumberExt::IsNumeric(other)) << other;
}

TEST_F(Extensions, EmailAddresses) {
  for (const char* valid : {"a.b+c@mail-1.example.info", "zoë@x.de", "a@10.0.0.255"}) {
    EXPECT_TRUE(StringExt::ValidateEmail(valid)) << valid;
  }
  for (const char* invalid : {"", "@x.de", "a@x.d", "a@x.abcde", "a..b@x.de", "a@x.de.", "a@1.2.3", "a@1.2.3.4444",
                              "a b@x.de", "a@b@x.de", "a@x.de\n"}) {
    EXPECT_FALSE(StringExt::ValidateEmail(invalid)) << invalid;
  }
  // A very long name has to get an answer as well. A matcher that recurses for each character
  // could run out of stack here.
  EXPECT_TRUE(StringExt::ValidateEmail(std::string(200'000, 'a') + "@x.de"));
}

TEST_F(Extensions, QueryParameters) {
  using Map = OrderedMap<std::string, std::string>;
  // A repeated key collects its values with a comma, and a semicolon separates pairs like an
  // ampersand. The part after # is left out, percent codes stay as they are, and pairs without a
  // key are dropped.
  const std::pair<const char*, Map> cases[] = {
      {"app://x?a=1&b=2;a=3#top", {{"a", "1,3"}, {"b", "2"}}},
      {"app://x?x&k=a=b&j==v%20", {{"x", ""}, {"k", "a=b"}, {"j", "v%20"}}},
      {"app://x??&=&==", {}},
      {"app://x", {}},
  };
  for (const auto& [uri, expected] : cases) EXPECT_TRUE(kivra::UriExt::DecodeQueryParameters(uri) == expected) << uri;
}

TEST_F(Extensions, ColoursRangesAndAngles) {
  // Short forms double each digit, so f80 becomes FF8800. With eight digits the last two are the
  // opacity. Anything unreadable gives the clear colour instead of an error.
  EXPECT_EQ(ColorExt::Parse("#f80"), Color::Hex(0xFF8800));
  EXPECT_EQ(ColorExt::Parse("#FF880000"), Color::Hex(0xFF8800, 0));
  EXPECT_EQ(ColorExt::Parse("Teal"), Color::Hex(0x008080));
  for (const char* bad : {"", "#", "#12345", "#GGG", "FF8800"}) EXPECT_EQ(ColorExt::Parse(bad), Color::Clear()) << bad;

  EXPECT_EQ(kivra::Range::By(2.5f, 2.5f).RandomInt(), 2);
  // The result is the length of the overlap: 2 to 5 lies within 0 to 10 and gives 3. Ranges that
  // do not touch give 0, not the negative 5 - 6.
  EXPECT_EQ(kivra::Range::By(0, 10).IntersectValue({2, 5}), 3);
  EXPECT_EQ(kivra::Range::By(6, 8).IntersectValue({2, 5}), 0);
  // The difference of 5 in the second coordinate plays no part, otherwise the angle would be far
  // from -90.
  EXPECT_FLOAT_EQ(Vector2Ext::AngleY({0, 0}, {-1, 5}), -90);
  EXPECT_FLOAT_EQ(Helper::Rotate2D({1, 0}, {0, 0}), -90);
}

TEST_F(Extensions, XorshiftShiftsRightWithItsSign) {
  Helper::Xorshift() = {-1, 2, 3, -4, true};
  // Worked through: -1 ^ (-1 << 11) is 2047, and 2047 ^ (2047 >> 8) is 2040. On the other side -4
  // >> 19 is -1 with the sign kept, and -4 ^ -1 is 3. Together 3 ^ 2040 is 2043. A shift that
  // fills with zeros would give a different number.
  EXPECT_EQ(Helper::GetARandomNumber(), 2043);
}

TEST_F(Extensions, RemovalTakesTheFirstEqualElementAndAMissChangesNothing) {
  Ints list{1, 0, 1};
  const auto isSeven = [](int each) { return each == 7; };
  EXPECT_EQ(ListExt::IndexOf(list, isSeven), -1);
  ListExt::Remove(list, isSeven);
  // Pop returns the last element but removes the first one equal to it, so {1, 0, 1} becomes {0,
  // 1} and not {1, 0}.
  EXPECT_EQ(ListExt::Pop(list), 1);
  EXPECT_EQ(list, (Ints{0, 1}));

  // Whichever 3 is drawn, the earliest one goes, and the next draw is made from what is left in that order.
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    engine::Random::Seed(seed);
    // Makes the same draws as the helpers, with the same bounds and in the same order: one of
    // three, then one of the two that are left.
    const int first = engine::Random::Range(0, 3), second = engine::Random::Range(0, 2);
    Ints left{3, 8, 3};
    // Index 0 and index 2 both hold a 3, and in either case the one at the front goes.
    left.erase(first == 1 ? left.begin() + 1 : left.begin());
    const Ints expected{first == 1 ? 8 : 3, left[second]};

    // Seeded again before each helper, so that it sees the draws that were used to work out the
    // expected result.
    engine::Random::Seed(seed);
    EXPECT_EQ(ListExt::Random(Ints{3, 8, 3}, 2, {}), expected);
    engine::Random::Seed(seed);
    Ints popped{3, 8, 3};
    ListExt::PopRandom(popped);
    EXPECT_EQ(popped, first == 1 ? (Ints{3, 3}) : (Ints{8, 3}));
  }

  list = {5, 2, 7, 4, 5};
  // With a condition the removed elements come back, and with a list their number does. {5, 7, 5}
  // is left for the second call, which takes both fives and returns 3.
  EXPECT_EQ(ListExt::RemoveAll(list, [](int each) { return each % 2 == 0; }), (Ints{2, 4}));
  EXPECT_EQ(ListExt::RemoveAll(list, Ints{5, 7}), 3);
  // The list is empty now: RemoveLast answers with 0, while Shift and PopRandom throw.
  EXPECT_EQ(ListExt::RemoveLast(list), 0);
  EXPECT_THROW(ListExt::Shift(list), std::out_of_range);
  EXPECT_THROW(ListExt::PopRandom(list), std::out_of_range);
}

TEST_F(Extensions, NeighboursAndSlices) {
  const Ints list{1, 2, 3, 4};
  const auto tenfold = [](int each) { return each * 10; };
  EXPECT_EQ(
      (Ints{ListExt::Next(list, 4), ListExt::Next(list, 4, true), ListExt::Next(list, 9), ListExt::Prev(list, 1),
            ListExt::Prev(list, 1, true), ListExt::Next(list, 40, tenfold), ListExt::Next(list, 40, tenfold, false)}),
      (Ints{0, 1, 1, 0, 4, 10, 40}));
  // Next takes an absent element as standing before the first and gives 1, but Prev has nothing to
  // give and throws.
  EXPECT_THROW(ListExt::Prev(list, 9), std::out_of_range);
  EXPECT_THROW(ListExt::Next(Ints{}, 1, tenfold), std::out_of_range);

  EXPECT_EQ(ListExt::SubList(list, 1), (Ints{2, 3, 4}));
  // Wraps round to the front, but stops after each element was taken once, although 10 were asked
  // for.
  EXPECT_EQ(ListExt::SubList(list, 2, 10, true), (Ints{3, 4, 1, 2}));
  EXPECT_EQ(ListExt::SubList(list, 5), Ints{});
}

TEST_F(Extensions, RandomPicksHonourExclusionsAndAlwaysEnd) {
  // Repeated because a helper that ignored the exclusion could still pick the right element by
  // luck.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(ListExt::Random(Ints{1, 2}, {1}), 2);
    EXPECT_EQ(ArrayExt::Random(std::array{5, 7}, 5), 7);
  }
  EXPECT_EQ(ListExt::Random(Ints{1}, {2}), 0);
  // With everything excluded the list version returns 0, and the array version below returns an
  // excluded element. Both have to come to an end instead of drawing for ever.
  EXPECT_EQ(ListExt::Random(Ints{1, 1, 2}, {1, 2}), 0);
  EXPECT_EQ(ArrayExt::Random(std::array{5, 5}, 5), 5);
  // Asks for more than there is and gets the two elements that are left, without repeats.
  EXPECT_EQ(ListExt::Random(Ints{1, 2, 3}, 5, {2}), (Ints{1, 3}));

  Ints drawn = ListExt::Random(Ints{1, 2, 3, 4, 5, 6}, 5, {});
  ListExt::Shuffle(drawn);
  EXPECT_EQ(std::set(drawn.begin(), drawn.end()).size(), 5u);
}

TEST_F(Extensions, KeysGroupAndSortInAStableOrder) {
  struct Entry {
    int id;
    float key;
  };
  // Holds a key that is not a number and two equal keys, the cases in which a plain comparison
  // makes the order unreliable.
  std::vector<Entry> entries{{1, 2}, {2, std::nanf("")}, {3, 7}, {4, 7}, {5, 1}};
  EXPECT_EQ(ListExt::MaxBy(entries, &Entry::key).id, 3);
  // The last argument is the bound to beat. No key is below 0.5, so no entry is found and an empty
  // one with id 0 comes back.
  EXPECT_EQ(ListExt::MinBy(entries, &Entry::key, 0.5f).id, 0);
  ListExt::SortDesc(entries, &Entry::key);
  // The equal keys keep their order, 3 before 4, and the key that is not a number goes to the end.
  EXPECT_EQ(ListExt::Map(entries, &Entry::id), (Ints{3, 4, 1, 5, 2}));

  const auto parity = [](const Entry& entry) { return entry.id % 2; };
  auto groups = ListExt::ToListMap(entries, parity, &Entry::id);
  // Groups stand in the order in which their keys first appear in the sorted entries, so the odd
  // ids come first.
  EXPECT_EQ(groups.Values(), (std::vector<Ints>{{3, 1, 5}, {4, 2}}));
  // Where several entries share a key the last one stays, here 5 after 3 and 1.
  EXPECT_EQ(ListExt::ToMap(entries, parity)[1].id, 5);
  EXPECT_EQ(DictionaryExt::ConvertValue(groups, ListExt::Count<Ints>), ListExt::ToMapCount(entries, parity));

  // Throws when it is called, which proves that an existing key is answered without it and that
  // its error reaches the caller for a new one.
  const auto failing = [](int) -> Ints { throw std::runtime_error("no"); };
  EXPECT_EQ(DictionaryExt::GetOrCreate(groups, 0, failing), (Ints{4, 2}));
  EXPECT_THROW(DictionaryExt::GetOrCreate(groups, 9, failing), std::runtime_error);
  EXPECT_TRUE(DictionaryExt::Filter(groups, [](int key) { return key == 9; }).empty());
}

TEST_F(Extensions, NicknamesAreShortPlainTextWithOneRepeat) {
  const std::vector<std::string>& names = FakeName::NameList();
  EXPECT_EQ(names.size(), 1138u);
  // One less than the size of the list, so exactly one name occurs twice.
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), 1137u);
  for (const std::string& name : names) {
    EXPECT_TRUE(!name.empty() && name.size() <= 18 && std::ranges::all_of(name, isascii)) << name;
  }
  EXPECT_TRUE(ArrayExt::Contains(names, FakeName::RandomName()));
}

}  // namespace
