# segclock_test(NAME SOURCES a.cpp b.cpp LIBS x y [LABELS l] [SERIAL])
# One GoogleTest executable, its tests registered one by one with ctest.
# SERIAL: its tests run alone (they measure time and must not share the CPU).
include(GoogleTest)
function(segclock_test name)
    cmake_parse_arguments(T "SERIAL" "" "SOURCES;LIBS;LABELS" ${ARGN})
    set(serial FALSE)
    if(T_SERIAL)
        set(serial TRUE)
    endif()
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    # The shared helpers of tests/support, included as "support/...".
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${name}
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${T_LABELS}"
                   RUN_SERIAL ${serial}
        DISCOVERY_TIMEOUT 60)
endfunction()
