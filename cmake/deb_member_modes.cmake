# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
#
# The ar index of a .deb gives each member (debian-binary, the control and
# the data archive) a file mode. CPack copies it from its temporary files, so
# it follows the builder's umask; here it is set to 0644, as dpkg-deb writes
# it, and the package's bytes no longer depend on the umask.
#
# An ar member header is 60 bytes: name (16), time (12), owner (6), group (6),
# mode (8, octal), size (10, decimal), "`\n"; the member follows, padded to an
# even length.

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" package_size)
  file(READ "${package}" magic LIMIT 8)
  if(NOT magic STREQUAL "!<arch>\n")
    message(FATAL_ERROR "${package} is not an ar archive")
  endif()
  set(mode_file "${package}.mode")
  file(WRITE "${mode_file}" "100644  ")
  set(offset 8)
  while(offset LESS package_size)
    file(READ "${package}" header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 58 2 header_end)
    string(SUBSTRING "${header}" 48 10 member_size)
    string(STRIP "${member_size}" member_size)
    if(NOT header_end STREQUAL "`\n" OR NOT member_size MATCHES "^[0-9]+$")
      message(FATAL_ERROR "${package}: no ar member header at byte ${offset}")
    endif()
    math(EXPR mode_offset "${offset} + 40")
    execute_process(
      COMMAND dd "if=${mode_file}" "of=${package}" bs=1 seek=${mode_offset} count=8
              conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
  endwhile()
  file(REMOVE "${mode_file}")
endforeach()
