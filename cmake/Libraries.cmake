# The Debian libraries (see scripts/packages.txt), and `common`: what every target may include.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)

# Imports a pkg-config module as lib::<name>. Its -D and -pthread options are left out: they change nothing on Linux,
# and any difference in options keeps a target from using the precompiled header.
function(morvale_import a_name)
    pkg_check_modules(${a_name} REQUIRED QUIET ${ARGN})
    add_library(lib::${a_name} INTERFACE IMPORTED)
    target_include_directories(lib::${a_name} INTERFACE ${${a_name}_INCLUDE_DIRS})
    target_link_libraries(lib::${a_name} INTERFACE ${${a_name}_LINK_LIBRARIES})
endfunction()

morvale_import(sdl sdl2 SDL2_image SDL2_ttf)
morvale_import(openal openal)
morvale_import(enet libenet)
morvale_import(sodium libsodium)
morvale_import(curl libcurl)
morvale_import(zip libzip)
morvale_import(yaml yaml-cpp)
morvale_import(secret libsecret-1)
morvale_import(httplib cpp-httplib)

find_library(BOX2D_LIBRARY box2d REQUIRED)

# The HTML and CSS layout of the web view. Debian's shared target names no include folder; its headers include each
# other as <litehtml/...>, which the system folder already serves.
find_package(litehtml REQUIRED CONFIG)
add_library(lib::litehtml INTERFACE IMPORTED)
target_link_libraries(lib::litehtml INTERFACE litehtml)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/common.cpp CONTENT "")
add_library(common STATIC ${PROJECT_BINARY_DIR}/common.cpp)
target_include_directories(common PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(common PUBLIC fmt::fmt Threads::Threads)
target_precompile_headers(common PRIVATE
    <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <mutex>
    <optional> <span> <sstream> <stdexcept> <string> <unordered_map> <variant> <vector>
    <fmt/format.h> <glm/common.hpp> <glm/geometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp>)
