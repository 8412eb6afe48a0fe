// The cost of what a run computes, apart from its I/O: the passes over 200
// letters, step by step and whole, step-line rendering and a whole Mode 3
// run in memory.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "app/program.h"
#include "cipher/alphabet.h"
#include "cipher/cascade.h"
#include "io/console.h"
#include "io/text_sink.h"
#include "run/passes.h"
#include "run/step_line.h"
#include "testing/memory_streams.h"
#include "text/code_page.h"

namespace {

using namespace trivelandoram;

CodeSequence fullText() {
  CodeSequence c;
  for (int i = 0; i < kMaxLetters; ++i) c.push(static_cast<LetterCode>((i * 7 + 3) % kAlphabetSize));
  return c;
}

void encodingPass(benchmark::State& state) {
  const CodeSequence text = fullText();
  for (auto _ : state) {
    CodeSequence c = text;
    runPass(Pass::kEncoding, c, [](int, int, LetterCode) {});
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(encodingPass);

void decodingPass(benchmark::State& state) {
  const CodeSequence text = fullText();
  for (auto _ : state) {
    CodeSequence c = text;
    runPass(Pass::kDecoding, c, [](int, int, LetterCode) {});
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(decodingPass);

// A sink that drops what it gets, so that only rendering is measured.
class NullSink : public ByteSink {
 public:
  void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
  void close() override {}
};

void stepLine(benchmark::State& state) {
  const CodeSequence text = fullText();
  NullSink out;
  TextSink sink(out, kCodePage852);
  StepLine line(sink, ConsoleGlyphs);
  CodeSequence other = text;
  other.codes[0] = static_cast<LetterCode>((text.codes[0] + 1) % kAlphabetSize);
  // The first code differs from the line before, so each line is rendered whole.
  for (auto _ : state) {
    line.write(200, text);
    line.write(200, other);
  }
  sink.flush();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 2 * (14 + 2 * kMaxLetters + 2));
}
BENCHMARK(stepLine);

// The step lines of an encoding pass and a decoding pass as the listing writes
// them: a step leaves the codes on one side of it as they were.
void stepLinesOfTwoPasses(benchmark::State& state) {
  const CodeSequence text = fullText();
  NullSink out;
  TextSink sink(out, kCodePage852);
  StepLine line(sink, ConsoleGlyphs);
  for (auto _ : state) {
    CodeSequence c = text;
    for (const Pass pass : passesOf(Mode::kBoth)) {
      runPass(pass, c, [&](int label, int, LetterCode) { line.write(label, c); });
    }
  }
  sink.flush();
}
BENCHMARK(stepLinesOfTwoPasses);

void wholeRunMode3(benchmark::State& state) {
  const std::string input = "3\n" + std::string(kMaxLetters, 'z') + "\nr.txt\n\n\n";
  for (auto _ : state) {
    MemorySource source(input);
    NullSink console_bytes;
    MemoryFiles files;
    MemoryErrors errors;
    Console console(source, source.facts(), ByteEncoding::kCp852, console_bytes);
    if (runProgram(console, files, errors) != 0) state.SkipWithError("the run failed");
    benchmark::DoNotOptimize(files.files.size());
  }
}
BENCHMARK(wholeRunMode3);

// The whole passes, one sweep each, beside the step passes above: the same
// text, and the same result (cipher/cascade_test.cc).

void wholeEncodingPass(benchmark::State& state) {
  const CodeSequence text = fullText();
  for (auto _ : state) {
    CodeSequence c = text;
    encodePass(c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(wholeEncodingPass);

void wholeDecodingPass(benchmark::State& state) {
  const CodeSequence text = fullText();
  for (auto _ : state) {
    CodeSequence c = text;
    decodePass(c);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(wholeDecodingPass);

}  // namespace

BENCHMARK_MAIN();
