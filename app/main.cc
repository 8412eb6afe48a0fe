// The program: what its command line asks for, on the process's own streams.

#include "platform/platform.h"
#include "app/program.h"

int main(int argc, char** argv) {
  // The arguments are read inside the runner, where running out of memory
  // ends the program with its one line.
  return trivelandoram::runCommandLine([argc, argv] { return trivelandoram::commandArguments(argc, argv); },
                                       trivelandoram::openProcessStreams);
}
