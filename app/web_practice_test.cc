#include "app/web_practice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cipher/cell_judge.h"

namespace trivelandoram {
namespace {

std::string verdictOf(int pass, int step_position, int position, const std::vector<unsigned char>& before,
                      const std::vector<unsigned char>& start, int answer) {
  const int verdict = trivelandoram_judge(pass, step_position, position, before.data(), start.data(),
                                          static_cast<int>(before.size()), answer);
  if (verdict < 0) return "refused";
  char name[32];
  const int n = trivelandoram_verdict(verdict, name);
  return std::string(name, static_cast<std::size_t>(n));
}

TEST(WebPractice, AnAnswerIsJudgedByTheCipherAndNamed) {
  const std::vector<unsigned char> abc = {1, 3, 4};
  EXPECT_EQ(verdictOf(1, 2, 3, abc, abc, 7), "right");
  EXPECT_EQ(verdictOf(1, 2, 3, abc, abc, 1), "oppositeOperation");
  EXPECT_EQ(verdictOf(2, 2, 3, {1, 5, 4}, {1, 5, 4}, 2), "oddHalvedWithout31");
  EXPECT_EQ(verdictOf(1, 1, 2, {18, 18}, {18, 18}, 36), "wrapForgotten");
}

TEST(WebPractice, WhatNoStepHasIsRefused) {
  const std::vector<unsigned char> abc = {1, 3, 4};
  EXPECT_EQ(verdictOf(3, 2, 3, abc, abc, 7), "refused");
  EXPECT_EQ(verdictOf(1, 0, 3, abc, abc, 7), "refused");
  EXPECT_EQ(verdictOf(1, 2, 4, abc, abc, 7), "refused");
  EXPECT_EQ(verdictOf(1, 2, 3, {1, 31, 4}, abc, 7), "refused");
  EXPECT_EQ(verdictOf(1, 2, 3, abc, {1, 3, 40}, 7), "refused");
  char name[32];
  EXPECT_EQ(trivelandoram_verdict(kCellVerdicts, name), 0);
  EXPECT_EQ(trivelandoram_verdict(-1, name), 0);
}

TEST(WebPractice, AWorksheetsExercisesComeFromItsSeed) {
  unsigned char first[8];
  unsigned char again[8];
  EXPECT_EQ(trivelandoram_exercise("monday", 6, 0, 5, first), 5);
  EXPECT_EQ(trivelandoram_exercise("monday", 6, 0, 5, again), 5);
  EXPECT_EQ(std::vector<unsigned char>(first, first + 5), std::vector<unsigned char>(again, again + 5));
  // táska, the monday sheet's first five-letter exercise
  EXPECT_EQ(std::vector<unsigned char>(first, first + 5), (std::vector<unsigned char>{23, 2, 22, 13, 1}));
  EXPECT_EQ(trivelandoram_exercise("monday", 6, 0, 0, first), -1);
  EXPECT_EQ(trivelandoram_exercise("monday", 6, -1, 5, first), -1);
}

}  // namespace
}  // namespace trivelandoram
