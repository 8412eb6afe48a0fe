#include "platform/windows_reads.h"

#include <gtest/gtest.h>

namespace trivelandoram {
namespace {

constexpr std::uint32_t kErrorAccessDenied = 5;
constexpr std::uint32_t kErrorOperationAborted = 995;  // Ctrl-C during a console read

TEST(WindowsReads, WhatEachReadMeans) {
  struct Case {
    HandleKind kind;
    bool succeeded;
    std::uint32_t error;
    std::size_t got;
    ReadMeaning expected;
  };
  const Case cases[] = {
      {HandleKind::kPipe, true, 0, 10, ReadMeaning::kBytes},
      {HandleKind::kPipe, true, 0, 0, ReadMeaning::kEnd},
      {HandleKind::kPipe, false, kErrorBrokenPipe, 0, ReadMeaning::kEnd},  // the writer has gone
      {HandleKind::kPipe, false, kErrorAccessDenied, 0, ReadMeaning::kFailure},
      {HandleKind::kFile, true, 0, 1, ReadMeaning::kBytes},
      {HandleKind::kFile, true, 0, 0, ReadMeaning::kEnd},
      {HandleKind::kFile, false, kErrorHandleEof, 0, ReadMeaning::kEnd},
      {HandleKind::kFile, false, kErrorBrokenPipe, 0, ReadMeaning::kFailure},  // no pipe: a real error
      {HandleKind::kConsole, true, 0, 3, ReadMeaning::kBytes},
      {HandleKind::kConsole, true, 0, 0, ReadMeaning::kEnd},  // a line that starts with Ctrl-Z
      {HandleKind::kConsole, false, kErrorOperationAborted, 0, ReadMeaning::kFailure},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meaningOfRead(c.kind, c.succeeded, c.error, c.got), c.expected)
        << "kind " << static_cast<int>(c.kind) << ", error " << c.error << ", got " << c.got;
  }
}

TEST(WindowsReads, OnlyAConsolesEndLetsTheUserTypeOn) {
  struct Case {
    HandleKind kind;
    bool end_is_final;
    bool echoes;
    bool end_shows_line_end;  // "^Z" and Enter
  };
  for (const Case& c : {Case{HandleKind::kPipe, true, false, false}, Case{HandleKind::kFile, true, false, false},
                        Case{HandleKind::kConsole, false, true, true}}) {
    const InputFacts facts = inputFactsOf(c.kind);
    EXPECT_EQ(facts.end_is_final, c.end_is_final) << static_cast<int>(c.kind);
    EXPECT_EQ(facts.echoes, c.echoes) << static_cast<int>(c.kind);
    EXPECT_EQ(facts.end_shows_line_end, c.end_shows_line_end) << static_cast<int>(c.kind);
  }
}

}  // namespace
}  // namespace trivelandoram
