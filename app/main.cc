// The program: what its command line asks for, on the process's own streams.

#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "run/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return trivelandoram::runCommandLine(arguments, trivelandoram::openProcessStreams);
}
