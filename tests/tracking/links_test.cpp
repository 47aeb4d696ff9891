/*
 * Checks two pure text functions without booting the game: how a link's query is read and written,
 * and how tokens are shortened in text bound for the log.
 */
#include <gtest/gtest.h>

#include "tracking/attribution/token_masking.h"
#include "tracking/offerwall/zivodu_redaz_utility.h"

namespace {

using kivra::LinkParameters;

// A repeated name keeps its first spelling and takes the last value: a=1=2 and then A=%zz give
// "a":"%zz", where the broken escape stays as it is. Parsed parameters are found in any case,
// those built from a list only as spelt.
TEST(LinkQuery, IsReadLeniently) {
  const std::pair<const char*, const char*> cases[] = {
      {"app://go?deep_link_value=a%20b&Name=x+y#frag=1", R"({"deep_link_value":"a b","Name":"x y"})"},
      {"bare&&a=1=2&A=%zz", R"({"bare":"","a":"%zz"})"},
      {"app://go?#a=1", "{}"},
      {"", "{}"},
  };
  for (const auto& [url, parsed] : cases) EXPECT_EQ(Json(LinkParameters::Parse(url).Entries()).Dump(), parsed);

  EXPECT_TRUE(LinkParameters::Parse("?KEY=1").Find("key"));
  EXPECT_FALSE(LinkParameters({{"KEY", 1}}).Find("key"));
  EXPECT_EQ(ZivoduRedazUtility::ToQueryString({{"a b", "x&y"}, {"none", nullptr}, {"on", true}}),
            "a%20b=x%26y&none=&on=True");
}

// The first 20 characters stay and the rest becomes "...". A token is known by its parameter's
// name or, as in "value = eyJ...", by its own shape.
TEST(TokenMasking, FindsATokenInEveryWrapping) {
  const std::string token = "0123456789abcdefghijKLMN.OPQ-R_S.TUV";
  const std::string shortened = "0123456789abcdefghij...";
  for (const char* pattern :
       {"go?pocket_params={}&next=1", "v=POCKET_PARAMS%3D{}%26next%3D1", "pocket_params%253d{}#top",
        R"({{"pocket_params":"{}","next":1}})", "parsed: pocket_params = {}"}) {
    EXPECT_EQ(kivra::ShortenTokensIn(Format(pattern, token)), Format(pattern, shortened));
  }
  EXPECT_EQ(kivra::ShortenTokensIn("value = eyJhbGciOiJIUzI1NiJ9.e30%2Esignature ok"),
            "value = eyJhbGciOiJIUzI1NiJ9... ok");
  EXPECT_EQ(kivra::ShortenTokensIn("pocket_params=short"), "pocket_params=short...");
  for (const char* harmless : {"no pocket_params here", "pocket_params=", "pocket_params%", "pocket_params%2"}) {
    EXPECT_EQ(kivra::ShortenTokensIn(harmless), harmless);
  }
}

}  // namespace
