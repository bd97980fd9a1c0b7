# Compiler settings, and the two functions that every target of the project is declared with.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror -fno-math-errno)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports -Wrestrict falsely on std::string concatenation.
    add_compile_options(-Wshadow=local -Wno-restrict)
else()
    # Clang builds the fuzzers: its nearest match of GCC's local shadowing warning, and no warning for a struct
    # declared as a class, which matters only to another platform's ABI.
    add_compile_options(-Wshadow-uncaptured-local -Wno-mismatched-tags)
endif()

set(MORVALE_SANITIZERS "" CACHE STRING "Value of -fsanitize=, or empty")
if(MORVALE_SANITIZERS)
    add_compile_options(-fsanitize=${MORVALE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    add_link_options(-fsanitize=${MORVALE_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # With paths made relative, every checkout shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Collects the .cpp files below the given folders; a file may be named too.
function(morvale_sources a_result)
    set(sources)
    foreach(path ${ARGN})
        if(path MATCHES "\\.cpp$")
            list(APPEND sources ${path})
        else()
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${path}/*.cpp)
            list(APPEND sources ${found})
        endif()
    endforeach()
    set(${a_result} ${sources} PARENT_SCOPE)
endfunction()

# morvale_library(<name> <folder or file>...)
function(morvale_library a_name)
    morvale_sources(sources ${ARGN})
    add_library(${a_name} STATIC ${sources})
    target_link_libraries(${a_name} PUBLIC common)
    target_precompile_headers(${a_name} REUSE_FROM common)
endfunction()

# morvale_executable(<name> <folder or file>...)
function(morvale_executable a_name)
    morvale_sources(sources ${ARGN})
    add_executable(${a_name} ${sources})
    target_link_libraries(${a_name} PRIVATE common)
    target_precompile_headers(${a_name} REUSE_FROM common)
endfunction()
