# How many jobs a build started from a script runs (cmake/dist.cmake, the
# page's build): CMAKE_BUILD_PARALLEL_LEVEL where the environment sets it to a
# count, as cmake --build takes it itself; else one per logical processor.
#
#   include(build_jobs.cmake)
#   trivelandoram_build_jobs(jobs)   # then: cmake --build ... --parallel ${jobs}

function(trivelandoram_build_jobs out)
  set(level "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}")
  if(level MATCHES "^[1-9][0-9]*$")
    set(jobs "${level}")
  else()
    cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
    if(NOT jobs GREATER 0)
      set(jobs 1)
    endif()
  endif()
  set(${out} "${jobs}" PARENT_SCOPE)
endfunction()
