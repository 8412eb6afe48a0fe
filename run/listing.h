// The step listings of a run, on the console and in the report, in the one
// order that keeps the two outputs in step: the report takes each part of
// the listing before the console shows it, and once the report has failed,
// the console shows nothing more of the listing.
#pragma once

#include "cipher/cascade.h"
#include "io/text_sink.h"
#include "run/report.h"
#include "run/step_line.h"

namespace trivelandoram {

// Hooks onto the console's writes while it lives: before the console writes,
// the report writes out what it holds. No copying allowed; `console` and
// `report` must outlive it.
class Listing {
 public:
  Listing(TextSink& console, Report& report);
  ~Listing();
  Listing(const Listing&) = delete;
  Listing& operator=(const Listing&) = delete;

  // The headings of the encoding and the decoding pass on both outputs.
  void beginEncoding();
  void beginDecoding();
  // The state after one step, under `label` (0..999), on both outputs.
  void step(int label, const CodeSequence& codes);
  // Writes out what the report holds, so that others can read it while the
  // program waits.
  void flushReport();
  // Ends the report with its trailer and closes it.
  void closeReport();
  // Each throws Failure when the report or the console fails; a failure of
  // the report drops what the console holds of the listing, unshown.

 private:
  template <typename Write>
  void toReport(const Write& write);

  TextSink& console_;
  Report& report_;
  StepLine console_steps_;
};

}  // namespace trivelandoram
