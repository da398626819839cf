# Shared compile settings and the helpers every folder uses to declare its target.

add_library(checkpoint_options INTERFACE)
target_compile_options(checkpoint_options INTERFACE -Wall -Wextra -Wpedantic -Werror)
# GCC 12 reports -Wrestrict inside libstdc++'s own string copies when optimising (GCC bug
# 105329): the warning names no code of ours, so it is off for that compiler alone.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(checkpoint_options INTERFACE -Wno-restrict)
endif()
target_include_directories(checkpoint_options INTERFACE ${PROJECT_SOURCE_DIR})
if(CHECKPOINT_SANITIZE STREQUAL "address")
    target_compile_options(checkpoint_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(checkpoint_options INTERFACE -fsanitize=address,undefined)
elseif(CHECKPOINT_SANITIZE STREQUAL "thread")
    target_compile_options(checkpoint_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(checkpoint_options INTERFACE -fsanitize=thread)
    # The library built without the sanitizer reports races in its own threads; see the file.
    set(CHECKPOINT_TEST_ENVIRONMENT "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
elseif(CHECKPOINT_FUZZ)
    # Coverage for libFuzzer in every library, with the sanitizers that turn faults into crashes.
    # Clang 14 cannot emit the function-type check for coroutines ("Cannot represent a difference
    # across sections"), so that one check is off.
    target_compile_options(checkpoint_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(checkpoint_options INTERFACE -fsanitize=address,undefined)
elseif(NOT CHECKPOINT_SANITIZE STREQUAL "")
    message(FATAL_ERROR "CHECKPOINT_SANITIZE must be empty, address or thread")
endif()

# checkpoint_library(NAME DEPS...): a static library from every .cpp in the calling folder.
function(checkpoint_library name)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC checkpoint_options ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set_target_properties(${name} PROPERTIES CHECKPOINT_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY CHECKPOINT_LIBRARIES ${name})
endfunction()

# checkpoint_test(NAME DEPS... [LABELS label...]): one GoogleTest program from every .cpp in the
# calling folder, each test registered with ctest.
function(checkpoint_test name)
    cmake_parse_arguments(ARG "" "" "LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE checkpoint_options test_support ${ARG_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest_main)
    include(GoogleTest)
    set(environment)
    if(CHECKPOINT_TEST_ENVIRONMENT)
        set(environment ENVIRONMENT "${CHECKPOINT_TEST_ENVIRONMENT}")
    endif()
    # Each window test starts an X server of its own: one at a time.
    set(serial)
    if("window" IN_LIST ARG_LABELS)
        set(serial RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}" ${serial} ${environment})
    if("threads" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY CHECKPOINT_THREADED_TESTS ${name})
    endif()
endfunction()

# The executable and the modules it loads (checkpoint_window.so, checkpoint_net.so) carry one stamp
# per build tree, so that a module from another build is refused instead of crashing. Give it to
# a folder's source files with checkpoint_build_stamp(FILE...).
if(NOT CHECKPOINT_BUILD_STAMP)
    string(RANDOM LENGTH 16 checkpoint_stamp)
    set(CHECKPOINT_BUILD_STAMP "${checkpoint_stamp}" CACHE INTERNAL "Stamp shared by checkpoint and its modules")
endif()
function(checkpoint_build_stamp)
    set_source_files_properties(${ARGN} PROPERTIES
        COMPILE_DEFINITIONS "CHECKPOINT_BUILD_STAMP=\"${CHECKPOINT_BUILD_STAMP}\"")
endfunction()
