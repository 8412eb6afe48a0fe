# Refuses an include whose path climbs out of a folder ("../run/program.h",
# "io/../run/program.h"): it would reach past the layers' include roots to
# any file of the source tree. Run as a script over FILES (a list), it prints
# each such include with its file and fails; with STAMP, it touches
# that file once every include passed.
#
#   cmake -DFILES="a.cc;b.h" [-DSTAMP=file] -P include_check.cmake

cmake_minimum_required(VERSION 3.25)

set(climbing "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*/)?\\.\\.[/\">]")
set(found "")
foreach(file IN LISTS FILES)
  file(STRINGS "${file}" lines REGEX "${climbing}")
  foreach(line IN LISTS lines)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "An include climbs out of its folder; name the header from its layer's folder "
                      "(\"io/console.h\") instead:${found}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
