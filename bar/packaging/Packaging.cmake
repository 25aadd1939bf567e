# Installation and the Debian package. The program is the only thing in a
# shared folder: the PM layer and the plug-in live in the program's own
# library folder (lib/<triplet>/barhost), which barhost finds through its
# RUNPATH and where it looks for the plug-in; nothing generic lands in lib/.
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(BARHOST_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/barhost)
else()
    set(BARHOST_LIBDIR lib/barhost)
endif()
target_compile_definitions(bar_clocks PRIVATE BARHOST_LIBDIR="${BARHOST_LIBDIR}")

set_target_properties(barhost PROPERTIES INSTALL_RPATH "$ORIGIN/../${BARHOST_LIBDIR}")
install(TARGETS barhost RUNTIME DESTINATION bin)
install(TARGETS pm LIBRARY DESTINATION ${BARHOST_LIBDIR})
if(TARGET segclock)
    set_target_properties(segclock PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS segclock LIBRARY DESTINATION ${BARHOST_LIBDIR})
endif()

# The icon is the plug-in's own face, drawn by the program that was just built;
# the manual page is compressed as Debian keeps them.
set(icon ${CMAKE_CURRENT_BINARY_DIR}/barhost.svg)
set(manual ${CMAKE_CURRENT_BINARY_DIR}/barhost.1.gz)
add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:barhost> snapshot --icon --plugin $<TARGET_FILE:segclock> -o ${icon}
    DEPENDS barhost segclock
    COMMENT "Drawing the icon with barhost snapshot --icon"
    VERBATIM)
add_custom_command(OUTPUT ${manual}
    COMMAND sh -c "gzip -9n -c \"$0\" > \"$1\"" ${CMAKE_CURRENT_LIST_DIR}/barhost.1 ${manual}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/barhost.1
    VERBATIM)
add_custom_target(barhost_files ALL DEPENDS ${icon} ${manual})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/barhost.desktop DESTINATION share/applications)
install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${manual} DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME barhost)
set(CPACK_PACKAGE_VENDOR "segclock")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seven-segment clock bar")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "segclock developers <segclock@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6dbus6 (>= 6.4), libqt6core6 (>= 6.4), libxcb1, libstdc++6, libgcc-s1, libc6")
# Qt's Wayland platform: only for a Wayland session without Xwayland, where the bar floats.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
