// The program: what its command line asks for, on the process's own streams.

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "run/program.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = trivelandoram::commandArguments(argc, argv);
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  return trivelandoram::runCommandLine(views, trivelandoram::openProcessStreams);
}
