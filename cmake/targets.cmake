# The three kinds of target. Each takes the sources of its folder, USES (what its headers need too), PRIVATE (what
# only its sources need) and PACKAGES (private, by their pkg-config names).

# A precompiled header that many targets share: the usual headers, and any that follow its name.
function(toehold_precompile name)
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/precompiled.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/precompiled.cpp)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <any> <array> <chrono> <cmath> <coroutine> <filesystem> <functional> <map> <memory> <mutex>
        <optional> <span> <string> <unordered_map> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> ${ARGN})
endfunction()

toehold_precompile(precompiled)

# Adds each folder of `parent` that has a CMakeLists.txt.
function(toehold_add_folders parent)
    file(GLOB lists CONFIGURE_DEPENDS ${parent}/*/CMakeLists.txt)
    foreach(list ${lists})
        cmake_path(GET list PARENT_PATH folder)
        add_subdirectory(${folder})
    endforeach()
endfunction()

function(toehold_configure target)
    cmake_parse_arguments(arg "" "PRECOMPILED" "SOURCES;FOLDERS;USES;PRIVATE;PACKAGES" ${ARGN})
    if(NOT arg_SOURCES AND NOT arg_FOLDERS)
        set(arg_FOLDERS .)
    endif()
    foreach(folder ${arg_FOLDERS})
        cmake_path(ABSOLUTE_PATH folder NORMALIZE)
        cmake_path(APPEND folder *.cpp OUTPUT_VARIABLE pattern)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${pattern})
        list(APPEND arg_SOURCES ${found})
    endforeach()
    foreach(package ${arg_PACKAGES})
        string(MAKE_C_IDENTIFIER ${package} name)
        if(NOT TARGET PkgConfig::${name})
            pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
        endif()
        list(APPEND arg_PRIVATE PkgConfig::${name})
    endforeach()
    target_sources(${target} PRIVATE ${arg_SOURCES})
    # Through a go-between, because CMake would add the objects of a module that is linked directly a second time.
    add_library(${target}_private INTERFACE)
    target_link_libraries(${target}_private INTERFACE ${arg_USES} ${arg_PRIVATE})
    target_link_libraries(${target} PRIVATE ${target}_private INTERFACE ${arg_USES})
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    target_precompile_headers(${target} REUSE_FROM ${arg_PRECOMPILED})
endfunction()

# A library that is linked whole: a component is only ever named by scenes, so a linker would think it unused.
function(toehold_module name)
    add_library(${name} OBJECT)
    toehold_configure(${name} ${ARGN})
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}>)
    # Sibling modules are the include root. The game's root is not among the platform's, so it can't be included.
    cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
    if(NOT parent STREQUAL PROJECT_SOURCE_DIR)
        target_include_directories(${name} PUBLIC ${parent})
    endif()
endfunction()

function(toehold_program name)
    add_executable(${name})
    toehold_configure(${name} ${ARGN})
endfunction()

# The GoogleTest program test_<name>. Each of its tests is a CTest test, run in a process of its own.
# OPENS_WINDOWS excuses it from the leak check: the graphics driver is unloaded with memory still in hand.
function(toehold_tests name)
    cmake_parse_arguments(arg OPENS_WINDOWS "" "" ${ARGN})
    if(arg_OPENS_WINDOWS)
        set(properties PROPERTIES ENVIRONMENT LSAN_OPTIONS=detect_leaks=0)
    endif()
    toehold_program(test_${name} PRECOMPILED precompiled_for_tests ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(test_${name} PRIVATE testing GTest::gtest_main)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    gtest_discover_tests(test_${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        ${properties})
endfunction()
