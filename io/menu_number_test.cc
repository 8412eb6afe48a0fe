#include "io/menu_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trivelandoram {
namespace {

struct NumberCase {
  const char* token;
  std::optional<int> value;  // nothing: no number
};

TEST(ParseMenuNumber, TokensAndTheirValues) {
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

TEST(ParseMenuNumber, ATokenLongerThanTheCapIsNoNumber) {
  const std::string longest = "+00" + std::string(kMaxTokenBytes - 4, '0') + "3";
  ASSERT_EQ(longest.size(), kMaxTokenBytes);
  EXPECT_EQ(parseMenuNumber(longest), 3);
  EXPECT_EQ(parseMenuNumber(longest + "0"), std::nullopt);
}

}  // namespace
}  // namespace trivelandoram
