# Installation and the Debian package. The program finds the plug-in at
# <bin>/../lib/libsegclock.so, so everything goes to bin and lib under one prefix.
install(TARGETS barhost RUNTIME DESTINATION bin)
install(TARGETS pm LIBRARY DESTINATION lib)
if(TARGET segclock)
    set_target_properties(segclock PROPERTIES INSTALL_RPATH "$ORIGIN")
    install(TARGETS segclock LIBRARY DESTINATION lib)
endif()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/barhost.desktop DESTINATION share/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME barhost)
set(CPACK_PACKAGE_VENDOR "segclock")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Seven-segment clock bar")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "segclock developers <segclock@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libxcb1, libstdc++6, libgcc-s1, libc6")
include(CPack)
