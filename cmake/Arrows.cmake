# include_arrows: a target that every build runs and that fails the build when
# an include crosses an arrow (cmake/arrows.cmake, cmake/check_arrows.cmake).
# Made before the products, so that every part (segclock_part) and the
# program wait for it. Not in the fuzz build, which builds no program.
if(NOT SEGCLOCK_FUZZ)
    add_custom_target(include_arrows ALL
        COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DWIDGET_DIR=${SEGCLOCK_WIDGET_HEADERS}
                -P ${CMAKE_SOURCE_DIR}/cmake/check_arrows.cmake
        COMMENT "Checking that every include follows the arrows"
        VERBATIM)
endif()

# Makes `target` wait for the check, where there is one.
function(segclock_after_arrows target)
    if(TARGET include_arrows)
        add_dependencies(${target} include_arrows)
    endif()
endfunction()
