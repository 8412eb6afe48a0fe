# Tests run on node: the page's modules (node --test) and the page in real
# browsers (a script that drives them). Where there is no node, each is
# registered all the same and skips, saying why.
find_program(NODE node)
# The page's modules are ES modules in a folder with no package.json of its
# own (the page has one package, at the top, and one lock file): node takes
# them as such, and says so once a module in every suite. Where this node
# can be told to keep that to itself, it is.
set(trivelandoram_node_flags)
if(NODE)
  execute_process(COMMAND ${NODE} --disable-warning=MODULE_TYPELESS_PACKAGE_JSON -e ""
                  RESULT_VARIABLE trivelandoram_node_quiet OUTPUT_QUIET ERROR_QUIET)
  if(trivelandoram_node_quiet EQUAL 0)
    set(trivelandoram_node_flags --disable-warning=MODULE_TYPELESS_PACKAGE_JSON)
  endif()
endif()

# trivelandoram_node_test(NAME <name> SCRIPT <file> [NODE_TEST] [ARGS ...]
#                         [LABELS ...] [COST <n>] [ENVIRONMENT ...])
# NODE_TEST runs the script under `node --test`.
function(trivelandoram_node_test)
  cmake_parse_arguments(PARSE_ARGV 0 test "NODE_TEST" "NAME;SCRIPT;COST" "ARGS;LABELS;ENVIRONMENT")
  if(NODE)
    set(command ${NODE} ${trivelandoram_node_flags})
    if(test_NODE_TEST)
      list(APPEND command --test)
    endif()
    list(APPEND command ${test_SCRIPT} ${test_ARGS})
  else()
    set(command Python3::Interpreter -c "print('SKIP: no node on PATH'); raise SystemExit(77)")
  endif()
  add_test(NAME ${test_NAME} COMMAND ${command})
  set_tests_properties(${test_NAME} PROPERTIES LABELS "${test_LABELS}" SKIP_RETURN_CODE 77)
  if(test_COST)
    set_tests_properties(${test_NAME} PROPERTIES COST ${test_COST})
  endif()
  if(test_ENVIRONMENT)
    set_tests_properties(${test_NAME} PROPERTIES ENVIRONMENT "${test_ENVIRONMENT}")
  endif()
endfunction()
