# Compiler settings shared by every target of the project.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Woverloaded-virtual -Wnull-dereference -Wformat=2
  # A multiply and an add stay two roundings: ARM64 (a phone) has a fused
  # multiply-add that the compiler would otherwise use, and the run rules'
  # throw would land a step later than on x86-64 (scripts/arm64.sh).
  -ffp-contract=off
  # Source paths in logs and assertion messages are relative to the repository.
  -fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
if(TARMAQUEST_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()
# Coverage for libFuzzer on everything; the fuzz targets add -fsanitize=fuzzer
# (its main) when they link.
if(TARMAQUEST_FUZZ)
  target_compile_options(project_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# Every test executable: GoogleTest, registered with CTest one case at a time.
#   tarmaquest_add_test_suite(<name> [NO_LEAK_CHECK] [ALSO_ON_GLES] [TIMEOUT <seconds>]
#                             <sources...>)
# TIMEOUT (default 120 s per case) is for suites that rerun whole generators,
# which take minutes in a sanitizer build on a two-core machine.
# NO_LEAK_CHECK is for suites that drive Mesa's software renderer: its worker
# threads make the leak checker's own tracer crash at exit now and then, which
# would fail a passing test. Address and undefined-behaviour checks stay on.
# It is set by ENVIRONMENT_MODIFICATION, over the sanitize preset's
# ASAN_OPTIONS, and not in ENVIRONMENT: the discovered cases' properties are
# written out as one flat list, which cannot carry two variables in one value.
# ALSO_ON_GLES registers every case a second time, named "gles:<case>", with
# TARMAQUEST_GLES=1: the windows it and the games it starts open get OpenGL
# ES 3.0 contexts, as a phone's.
include(GoogleTest)
function(tarmaquest_add_test_suite name)
  cmake_parse_arguments(SUITE "NO_LEAK_CHECK;ALSO_ON_GLES" "TIMEOUT" "" ${ARGN})
  if(NOT SUITE_TIMEOUT)
    set(SUITE_TIMEOUT 120)
  endif()
  add_executable(${name} ${SUITE_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE project_options GTest::gtest GTest::gtest_main GTest::gmock)
  if(TARGET unexpected_assert_listener)
    target_link_libraries(${name} PRIVATE unexpected_assert_listener)
  endif()
  set(leak_check "")
  if(SUITE_NO_LEAK_CHECK)
    set(leak_check ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0:abort_on_error=1")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${SUITE_TIMEOUT} ${leak_check})
  if(SUITE_ALSO_ON_GLES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "gles:"
      PROPERTIES TIMEOUT ${SUITE_TIMEOUT} ENVIRONMENT "TARMAQUEST_GLES=1" ${leak_check})
  endif()
endfunction()
