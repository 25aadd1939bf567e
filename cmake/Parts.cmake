# segclock_part(NAME SOURCES a.cpp ... [LINKS lib ...] [PRIVATE_LINKS lib ...] [PLUGIN])
#
# One part of a product: a static library of the sources of one folder. It
# exports that folder alone as its include folder, so a part sees the headers
# of the parts it links and no others: an include of a part it must not use
# does not compile, and the include check (Arrows.cmake) runs before it
# compiles. PLUGIN: linked into the plug-in module (position-independent,
# nothing visible outside the module).
function(segclock_part name)
    cmake_parse_arguments(P "PLUGIN" "" "SOURCES;LINKS;PRIVATE_LINKS" ${ARGN})
    add_library(${name} STATIC ${P_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${P_LINKS} PRIVATE ${P_PRIVATE_LINKS})
    segclock_after_arrows(${name})
    if(P_PLUGIN)
        set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON
            CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
endfunction()
