# Helpers shared by every folder's CMakeLists.txt.

# Adds, in path order, every folder below the given roots that has its own
# CMakeLists.txt, without descending into folders that were added.
function(bf_add_source_folders)
  foreach(root IN LISTS ARGN)
    bf__add_below("${CMAKE_SOURCE_DIR}/${root}")
  endforeach()
endfunction()

function(bf__add_below dir)
  if(NOT IS_DIRECTORY "${dir}")
    return()
  endif()
  if(EXISTS "${dir}/CMakeLists.txt" AND NOT "${dir}" STREQUAL "${CMAKE_SOURCE_DIR}/tests" AND NOT "${dir}" STREQUAL "${CMAKE_SOURCE_DIR}/bench")
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    add_subdirectory("${dir}" "${CMAKE_BINARY_DIR}/${rel}")
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}")
      bf__add_below("${child}")
    endif()
  endforeach()
endfunction()

function(bf_add_test_folders root)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${root}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}")
      bf__add_below("${child}")
    endif()
  endforeach()
endfunction()

# bf_library(NAME SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library of one source folder; its headers are included by path from the
# repository root ("Engine/Core/GameObject.h").
function(bf_library name)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  # Shared by default: every suite and the game then load one copy of each
  # room instead of linking its code (and debug sections) into each of them.
  if(BUSTLEFIELD_SHARED_LIBS)
    add_library(${name} SHARED ${A_SOURCES})
    # A room's calls into its own functions bind inside it at link time: the
    # loader then looks up only what crosses rooms, instead of resolving every
    # inline and template function through a search of 200 libraries (a fifth
    # of a start's time went to it).
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PUBLIC ${A_PUBLIC_LIBS} PRIVATE ${A_PRIVATE_LIBS})
endfunction()

# bf_test(NAME SOURCES ... LIBS ...)
# One GoogleTest executable, its cases registered with CTest. Tests run
# headless: SDL's dummy drivers are set for every case.
function(bf_test name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} BustlefieldTestMain GTest::gtest GTest::gmock)
  # The suites' own code is test scaffolding over the optimised game rooms:
  # unoptimised it compiles in about half the time and runs no slower to notice.
  target_compile_options(${name} PRIVATE -O0)
  if(NOT BUSTLEFIELD_TEST_SYMBOLS)
    # Debug sections only where someone asked to step through a suite.
    target_compile_options(${name} PRIVATE -g0)
    target_link_options(${name} PRIVATE -Wl,--strip-debug)
  endif()
  # Each case is labelled with its executable, so that one suite runs alone
  # (ctest -L '^EngineStorageTests$').
  gtest_discover_tests(${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;BUSTLEFIELD_DATA=${CMAKE_SOURCE_DIR}/Data"
               LABELS ${name}
    DISCOVERY_TIMEOUT 60)
endfunction()

# bf_bench(NAME SOURCES ... LIBS ...)
function(bf_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# bf_folder_library(NAME [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A library of every .cpp below the current folder. A subfolder with its own
# CMakeLists.txt is a library of its own: it is added, and its sources are
# left to it.
function(bf_folder_library name)
  cmake_parse_arguments(A "" "" "PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(sources)
  bf__collect_sources("${CMAKE_CURRENT_SOURCE_DIR}" sources TRUE)
  if(NOT sources)
    # header-only for now
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "// no sources yet\n")
    set(sources "${empty}")
  endif()
  bf_library(${name} SOURCES ${sources} PUBLIC_LIBS ${A_PUBLIC_LIBS} PRIVATE_LIBS ${A_PRIVATE_LIBS})
endfunction()

function(bf__collect_sources dir out top)
  if(NOT top AND EXISTS "${dir}/CMakeLists.txt")
    add_subdirectory("${dir}")
    return()
  endif()
  file(GLOB here CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(acc ${${out}} ${here})
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}")
      bf__collect_sources("${child}" acc FALSE)
    endif()
  endforeach()
  set(${out} ${acc} PARENT_SCOPE)
endfunction()

# bf_folder_test(NAME LIBS ...)
# One test executable of every .cpp in the current folder; subfolders with a
# CMakeLists.txt of their own are added as their own test executables.
function(bf_folder_test name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(sources)
    bf_test(${name} SOURCES ${sources} LIBS ${A_LIBS})
  endif()
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# bf_interface_library(NAME [LIBS ...])
# A folder of headers only (enumerations, plain records): an interface target
# that users link, so the dependency is declared like any other.
function(bf_interface_library name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}")
  if(A_LIBS)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
endfunction()
