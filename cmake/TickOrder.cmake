# segclock_tick_order(target)
#
# The code an idle tick runs lies together in the release build: every
# function in its own section, and gold told the order of the sections that a
# tick runs (cmake/tick_path.order, written by bench/tick_order.py). An idle
# bar's code is cold again a second later, so a tick costs mostly the cache
# lines and pages of code it brings back; laid out together they are fewer.
# Sanitized and fuzz builds, and compilers whose driver cannot link with gold,
# keep the usual layout: the order changes where code lies, nothing else.
include(CheckLinkerFlag)

set(SEGCLOCK_TICK_ORDER_FILE ${CMAKE_SOURCE_DIR}/cmake/tick_path.order)
set(segclock_tick_order OFF)
if(NOT SEGCLOCK_SANITIZE AND NOT SEGCLOCK_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    check_linker_flag(CXX "-fuse-ld=gold;LINKER:--section-ordering-file=${SEGCLOCK_TICK_ORDER_FILE}"
                      SEGCLOCK_GOLD_ORDERS_SECTIONS)
    if(SEGCLOCK_GOLD_ORDERS_SECTIONS)
        set(segclock_tick_order ON)
        add_compile_options(-ffunction-sections)
    endif()
endif()

function(segclock_tick_order target)
    if(NOT segclock_tick_order)
        return()
    endif()
    target_link_options(${target} PRIVATE -fuse-ld=gold
                        "LINKER:--section-ordering-file=${SEGCLOCK_TICK_ORDER_FILE}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${SEGCLOCK_TICK_ORDER_FILE})
endfunction()
