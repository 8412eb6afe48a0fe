# Run by cmake --install (and by cpack's install) before any file goes in:
# file(INSTALL) makes the missing folders of a destination with the modes
# the umask leaves, whatever CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS says,
# so that under umask 077 bin/ and share/man/man1/ would be drwx------, which
# no other user can enter. Each missing folder on the way to each of
# TRIVELANDORAM_INSTALL_FOLDERS (relative to the prefix, or absolute) is made
# here first, with CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS (0755); a
# folder that is there already keeps its mode.

foreach(destination IN LISTS TRIVELANDORAM_INSTALL_FOLDERS)
  if(IS_ABSOLUTE "${destination}")
    set(path "$ENV{DESTDIR}${destination}")
  else()
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  endif()
  # The missing folders, the outermost first.
  set(missing "")
  while(NOT EXISTS "${path}")
    list(PREPEND missing "${path}")
    get_filename_component(parent "${path}" DIRECTORY)
    if(parent STREQUAL path OR parent STREQUAL "")
      break()
    endif()
    set(path "${parent}")
  endwhile()
  foreach(folder IN LISTS missing)
    file(MAKE_DIRECTORY "${folder}")
    file(CHMOD "${folder}" PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
  endforeach()
endforeach()
