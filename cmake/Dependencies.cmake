# Every third-party library of the build, found once here. All of them are
# Debian packages installed by scripts/setup.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(date CONFIG REQUIRED)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)
# CRC-32 with carry-less multiplies (the save's checksum); zlib's is a table walk.
pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# The Unicode line-breaking rules for wrapping text (Engine/Text).
pkg_check_modules(UNIBREAK REQUIRED IMPORTED_TARGET libunibreak)
# Vector pictures (SVG) rendered to sprites (Engine/Render/VectorPictures).
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
if(BUSTLEFIELD_TESTS)
  find_package(GTest REQUIRED)
endif()

# The game's allocator: jemalloc keeps objects of one size together and puts
# its heap on huge pages, so a pass over a crowd of 20,000 visitors' objects
# misses the cache and the TLB far less than with glibc's malloc (the main
# park frame at the visitor cap is about a third faster; see the README).
# Only the executables that run the game take it (the game and its simulation
# benchmark); the tests keep the system's malloc, and a sanitized build too.
pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
add_library(BustlefieldAllocator INTERFACE)
if(NOT BUSTLEFIELD_SANITIZE)
  target_sources(BustlefieldAllocator INTERFACE "${CMAKE_SOURCE_DIR}/App/AllocatorSettings.cpp")
  target_link_libraries(BustlefieldAllocator INTERFACE PkgConfig::JEMALLOC)
endif()
