# Installation, the Debian package and the Windows zip.
#
# Every build but the Windows one installs the program, its manual page, the
# copyright and the changelog. The .deb comes from the `package` preset's
# build only (TRIVELANDORAM_PACKAGE=ON): there the program links dynamically,
# its dependencies are computed from what it links, and two builds of the same
# commit give the same bytes wherever they are made. The release build of the
# `default` preset stays static, for its start-up time.
#
# The Windows build (the `windows` preset) installs the program, a read-me and
# the license side by side, and cpack makes the zip of them, in one folder
# (trivelandoram-VERSION-win64/), as reproducible as the .deb.

option(TRIVELANDORAM_PACKAGE "Build the program for the Debian package (see the package preset)" OFF)

if(TRIVELANDORAM_PACKAGE)
  if(TRIVELANDORAM_STATIC)
    message(FATAL_ERROR "The Debian package holds a dynamically linked program: "
                        "configure it with TRIVELANDORAM_STATIC=OFF (cmake --preset package).")
  endif()
  # Where the checkout and the build folder lie must not reach the binary
  # (__FILE__, debug info, and so the build ID). The build folder's map comes
  # last and wins where it lies inside the checkout.
  foreach(target ${TRIVELANDORAM_LAYERS} trivelandoram)
    target_compile_options(${target} PRIVATE
      "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
      "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
  endforeach()
  # Debian's hardening: checked buffer functions, and relocations read-only
  # once the program has started.
  foreach(target ${TRIVELANDORAM_LAYERS})
    target_compile_definitions(${target} PRIVATE _FORTIFY_SOURCE=2)
  endforeach()
  target_link_options(trivelandoram PRIVATE "LINKER:-z,relro" "LINKER:-z,now")
endif()

include(GNUInstallDirs)
# The staged tree, and so the package, does not depend on the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# That reaches no folder file(INSTALL) makes for a destination: they are made
# first, 0755 under any umask, as the .deb has them (cmake/install_folders.cmake).
if(WIN32)
  set(install_folders .)
else()
  set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1 ${CMAKE_INSTALL_MANDIR}/hu/man1
                      ${CMAKE_INSTALL_DOCDIR})
endif()
install(CODE "set(TRIVELANDORAM_INSTALL_FOLDERS \"${install_folders}\")")
install(SCRIPT cmake/install_folders.cmake)

if(WIN32)
  install(TARGETS trivelandoram RUNTIME DESTINATION .)
else()
  install(TARGETS trivelandoram RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(WIN32)
  # MinGW's linker dates the program in its PE header; without the date two
  # links of the same objects give the same bytes.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(trivelandoram PRIVATE "LINKER:--no-insert-timestamp")
  endif()
  # Texts for Notepad: CR LF line ends, and the read-me, which has Hungarian
  # letters, in UTF-8 with a byte order mark, which every Notepad recognises.
  set(windows_docs ${CMAKE_CURRENT_BINARY_DIR}/windows)
  string(ASCII 239 187 191 utf8_bom)
  file(READ ${CMAKE_CURRENT_SOURCE_DIR}/doc/windows/README.txt readme)
  file(CONFIGURE OUTPUT ${windows_docs}/README.txt CONTENT "${utf8_bom}${readme}" @ONLY NEWLINE_STYLE CRLF)
  configure_file(LICENSE ${windows_docs}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS doc/windows/README.txt)
  install(FILES ${windows_docs}/README.txt ${windows_docs}/LICENSE.txt DESTINATION .)
  # Rewrites the zip (cmake/reproducible_zip.cmake).
  find_package(Python3 QUIET COMPONENTS Interpreter)
  set(CPACK_TRIVELANDORAM_PYTHON "${Python3_EXECUTABLE}")
  set(CPACK_GENERATOR ZIP)
else()
  # Manual page and changelog go compressed, as Debian's policy has it:
  # gzip -9n stores neither the name nor the time, so the bytes only depend
  # on the text.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/compressed)
  set(compressed_files)
  foreach(source doc/trivelandoram.1 doc/trivelandoram.hu.1 doc/debian/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(
      OUTPUT ${compressed_dir}/${name}.gz
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${compressed_dir}/${name}
      COMMAND ${GZIP_PROGRAM} -9nf ${compressed_dir}/${name}
      DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${source}
      COMMENT "Compressing ${source}"
      VERBATIM)
    list(APPEND compressed_files ${compressed_dir}/${name}.gz)
  endforeach()
  add_custom_target(compressed_docs ALL DEPENDS ${compressed_files})

  install(FILES ${compressed_dir}/trivelandoram.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The Hungarian page, where man finds it for a Hungarian locale.
  install(FILES ${compressed_dir}/trivelandoram.hu.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/hu/man1
          RENAME trivelandoram.1.gz)
  install(FILES ${compressed_dir}/changelog.gz doc/debian/copyright
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME trivelandoram)
set(CPACK_PACKAGE_VENDOR "example.org")
set(CPACK_PACKAGE_CONTACT "Trivelandoram <szerzo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "cascade cipher for short Hungarian texts, shown step by step")
set(CPACK_PACKAGE_DESCRIPTION
    "trivelandoram encodes, decodes, or encodes and then decodes one line of\n\
lowercase Hungarian text with the cascade cipher over a 31-letter alphabet.\n\
It shows the text after every step on the console (code page 852, or UTF-8\n\
on a UTF-8 terminal) and writes the whole protocol of the run into a report\n\
file in code page 1250.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/trivelandoram/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/staged_modes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_member_modes.cmake
                              ${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.cmake)

# Read by cpack for each generator it runs: refuses a .deb of a build that is
# not the package build or without dpkg-shlibdeps, and a zip of a build that
# is not the Windows one; dates both by the last commit unless
# SOURCE_DATE_EPOCH says otherwise.
find_package(Git QUIET)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackProjectConfig.cmake)
file(CONFIGURE OUTPUT ${CPACK_PROJECT_CONFIG_FILE} @ONLY CONTENT [=[
set(package_build "@TRIVELANDORAM_PACKAGE@")
set(windows_build "@WIN32@")
if(CPACK_GENERATOR STREQUAL "ZIP")
  if(NOT windows_build)
    message(FATAL_ERROR "The zip is the Windows download. Make it with: "
                        "cmake --preset windows && cmake --build --preset windows && "
                        "(cd build/windows && cpack)")
  endif()
  # The files in one folder named as the zip (trivelandoram-VERSION-win64),
  # so that unpacking it anywhere leaves one folder there, not three files.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()
if(CPACK_GENERATOR STREQUAL "DEB")
  if(NOT package_build)
    message(FATAL_ERROR "This build is not the package build. Make the .deb with: "
                        "cmake --preset package && cmake --build --preset package && "
                        "(cd build/package && cpack -G DEB)")
  endif()
  # Without it CPack would leave the Depends field out.
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DPKG_SHLIBDEPS)
    message(FATAL_ERROR "dpkg-shlibdeps computes the package's dependencies: install dpkg-dev.")
  endif()
endif()
if(CPACK_GENERATOR MATCHES "^(DEB|ZIP)$" AND NOT DEFINED ENV{SOURCE_DATE_EPOCH}
   AND NOT "@GIT_EXECUTABLE@" STREQUAL "")
  execute_process(
    COMMAND "@GIT_EXECUTABLE@" -C "@CMAKE_CURRENT_SOURCE_DIR@" log -1 --format=%ct
    OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND epoch MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
  endif()
endif()
]=])
include(CPack)
