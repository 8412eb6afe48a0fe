# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
#
# CPack's zip carries the builder's owner, the files' Unix modes and a date in
# the builder's time zone: two builds of one commit would differ. Each .zip is
# rewritten by reproducible_zip.py, dated SOURCE_DATE_EPOCH (which the project
# config file sets from the last commit unless it is set already).

foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.zip$")
    continue()
  endif()
  if(NOT CPACK_TRIVELANDORAM_PYTHON)
    message(FATAL_ERROR "Python 3 rewrites the zip so that its bytes do not depend on the build: "
                        "install python3 and configure again.")
  endif()
  execute_process(
    COMMAND "${CPACK_TRIVELANDORAM_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/reproducible_zip.py"
            "${package}" "$ENV{SOURCE_DATE_EPOCH}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
