# Writes the header of text-key constants from the identifiers table:
#   cmake -DIN=IDENTIFIERS.txt -DOUT=TextKeys.h -P GenerateTextKeys.cmake
# One constant per identifier, in table order, named as the identifier with
# anything but letters, digits and '_' made '_'. A key missing from the table
# is then a compile error where the code looks it up.
cmake_minimum_required(VERSION 3.21)
file(STRINGS "${IN}" lines ENCODING UTF-8)
set(body "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^\"(.*)\",?[ \t\r]*$")
    continue()
  endif()
  set(id "${CMAKE_MATCH_1}")
  string(REPLACE "\"\"" "\"" id "${id}")
  string(MAKE_C_IDENTIFIER "${id}" name)
  if(DEFINED seen_${name})
    message(FATAL_ERROR "${IN}: two identifiers make the constant ${name}")
  endif()
  set(seen_${name} TRUE)
  string(REPLACE "\\" "\\\\" text "${id}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(APPEND body "inline constexpr TextKey ${name}{\"${text}\"};\n")
endforeach()
set(header "#pragma once\n// Made by the build from Data/Localization/IDENTIFIERS.txt: do not edit.\n#include \"VModules/Localization/Tr.h\"\n\nnamespace VModules::Localization::Keys {\n\n${body}\n}  // namespace VModules::Localization::Keys\n\nnamespace TextKeys = VModules::Localization::Keys;\n")
file(WRITE "${OUT}.new" "${header}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
