// The command line on POSIX systems and in the web page: the arguments as
// bytes, as main gets them.

#include <string>
#include <vector>

#include "platform/platform.h"

namespace trivelandoram {

std::vector<std::string> commandArguments(int argc, char** argv) {
  // Arguments are bytes here, as file names are: the locale may say what
  // they mean, but they reach the program as typed.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace trivelandoram
