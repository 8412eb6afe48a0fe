#include "run/banner.h"

namespace trivelandoram {

void writeBoxLine(TextSink& sink, std::string_view prefix, std::string_view value,
                  std::size_t width) {
  sink.text(prefix);
  sink.text(value);
  for (auto used = prefix.size() + value.size(); used + 1 < width; ++used) sink.byte(' ');
  sink.line("*");
}

}  // namespace trivelandoram
