#include "run/menu_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trivelandoram {
namespace {

struct NumberCase {
  const char* token;
  std::optional<int> value;  // nothing: no number
};

TEST(MenuNumber, TokensAndTheirValues) {
  const NumberCase cases[] = {
      {"3", 3},
      {"+3", 3},
      {"03", 3},
      {"$3", 3},
      {"x3", 3},
      {"0x3", 3},
      {"0X3", 3},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1F", 31},
      {"$aB", 171},
      {"-1", -1},
      {"-0x10", -16},
      {"0", 0},
      {"-0", 0},
      {"003", 3},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648},
      {"0x7FFFFFFF", 2147483647},
      {"-$80000000", -2147483648},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"0x80000000", std::nullopt},
      {"4294967299", std::nullopt},            // 2^32 + 3
      {"18446744073709551619", std::nullopt},  // 2^64 + 3: must not wrap to 3
      {"0x10000000000000003", std::nullopt},   // 2^64 + 3 in hexadecimal
      {"3.0", std::nullopt},
      {"a", std::nullopt},
      {"2a", std::nullopt},
      {"1g", std::nullopt},
      {"0xg", std::nullopt},
      {"0x", std::nullopt},
      {"$", std::nullopt},
      {"x", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"-x", std::nullopt},
      {"+-3", std::nullopt},
      {"00x3", std::nullopt},
      {"0x0x3", std::nullopt},
      {"$0x3", std::nullopt},
      {"3\xA0", std::nullopt},  // an upper-half byte is part of the token
      {"3\x82", std::nullopt},
      {"", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(parseMenuNumber(c.token), c.value) << c.token;
  }
}

TEST(MenuNumber, LongTokensAreJudgedWithoutBeingKept) {
  // Leading zeros never end a number, however many there are.
  EXPECT_EQ(parseMenuNumber("+0x" + std::string(1000, '0') + "3"), 3);
  EXPECT_EQ(parseMenuNumber(std::string(1000, '0')), 0);
  // The first byte that settles the matter tells the reader to stop.
  MenuNumber digits;
  int taken = 0;
  while (digits.add('9')) ++taken;
  EXPECT_EQ(taken, 9);  // 9999999999 is past the range
  EXPECT_EQ(digits.value(), std::nullopt);
  MenuNumber word;
  EXPECT_FALSE(word.add('a'));
  EXPECT_FALSE(word.add('3'));  // no later byte mends it
  EXPECT_EQ(word.value(), std::nullopt);
}

}  // namespace
}  // namespace trivelandoram
