# The README's table of options and `choco-cake --help` name the same
# options with the same arguments:
#   cmake -DAPP=<choco-cake> -DREADME=<README.md> -P check_options_table.cmake
# An option line of the help is two blanks, the option and its argument;
# a row of the table starts with them in backquotes.
execute_process(COMMAND ${APP} --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "choco-cake --help failed (status ${status})")
endif()
string(REPLACE ";" "," help "${help}")
string(REPLACE "\n" ";" help_lines "${help}")
set(in_help)
foreach(line IN LISTS help_lines)
  if(line MATCHES "^  (--[a-z-]+( [A-Za-z]+)?)")
    list(APPEND in_help "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(STRINGS ${README} readme_lines REGEX "^\\| `--")
set(in_readme)
foreach(line IN LISTS readme_lines)
  if(line MATCHES "^\\| `(--[a-z-]+( [A-Za-z]+)?)` \\|")
    list(APPEND in_readme "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(only_help ${in_help})
list(REMOVE_ITEM only_help ${in_readme})
set(only_readme ${in_readme})
list(REMOVE_ITEM only_readme ${in_help})
if(only_help OR only_readme OR NOT in_help)
  message(FATAL_ERROR "the README's options table and --help differ:\n"
                      "  in --help only: ${only_help}\n  in the README only: ${only_readme}")
endif()
list(LENGTH in_help count)
message(STATUS "${count} options, the same in --help and the README")
