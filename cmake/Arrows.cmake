# segclock_check_arrows(): a target that every build runs, before the plug-in
# and the bar are compiled, and that fails the build when an include crosses
# an arrow (cmake/arrows.cmake, cmake/check_arrows.cmake).
function(segclock_check_arrows)
    add_custom_target(include_arrows ALL
        COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DWIDGET_DIR=${SEGCLOCK_WIDGET_HEADERS}
                -P ${CMAKE_SOURCE_DIR}/cmake/check_arrows.cmake
        COMMENT "Checking that every include follows the arrows"
        VERBATIM)
    foreach(t clock_values clock_face clock_resources clock_settings_dialog clock_window
              bar_options bar_settings_file bar_process bar_speech bar_ticks bar_clocks
              bar_dialog bar_desktop bar_window bar_views barhost)
        if(TARGET ${t})
            add_dependencies(${t} include_arrows)
        endif()
    endforeach()
endfunction()
