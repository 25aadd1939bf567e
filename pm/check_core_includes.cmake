# cmake -DPM_DIR=<pm/> -DWIDGET_DIR=<the QtWidgets header folder> -P check_core_includes.cmake
#
# The window core (win/, gpi/, dos/, driver/ without driver/qt/ and
# driver/wayland/, and the formats' layouts in formats/) must not include a
# header of the layers above it (driver/qt/, driver/wayland/, ctl/,
# pm/pmx_qt.h), a Wayland or QtWidgets header nor one of the resource
# compiler (rc/). The resource compiler includes its own headers, the public
# API and the formats' layouts, nothing else of pm/. Fails naming every
# include that does otherwise.
file(GLOB_RECURSE sources RELATIVE ${PM_DIR}
     ${PM_DIR}/win/*.cpp ${PM_DIR}/win/*.h ${PM_DIR}/gpi/*.cpp ${PM_DIR}/gpi/*.h
     ${PM_DIR}/dos/*.cpp ${PM_DIR}/dos/*.h ${PM_DIR}/driver/*.cpp ${PM_DIR}/driver/*.h
     ${PM_DIR}/formats/*.h)
list(FILTER sources EXCLUDE REGEX "^driver/(qt|wayland)/")
file(GLOB rc_headers RELATIVE ${PM_DIR}/rc ${PM_DIR}/rc/*.h)
file(GLOB format_headers RELATIVE ${PM_DIR}/formats ${PM_DIR}/formats/*.h)
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)

if(NOT IS_DIRECTORY "${WIDGET_DIR}")
    message(FATAL_ERROR "not the folder of the QtWidgets headers: ${WIDGET_DIR}")
endif()
set(widget_dir ${WIDGET_DIR})

set(faults "")
foreach(f ${sources})
    file(STRINGS ${PM_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "\"(driver/qt/|driver/wayland/|ctl/)" OR line MATCHES "pmx_qt\\.h" OR
           line MATCHES "<QtWidgets/" OR line MATCHES "<(wayland-|xkbcommon/)")
            string(APPEND faults "  ${f}: ${line}\n")
        elseif(line MATCHES "\"(rc/)?([^\"/]+)\"" AND CMAKE_MATCH_2 IN_LIST rc_headers)
            string(APPEND faults "  ${f}: ${line} (the resource compiler)\n")
        elseif(line MATCHES "<(Q[A-Za-z]+)>")
            if(EXISTS ${widget_dir}/${CMAKE_MATCH_1})
                string(APPEND faults "  ${f}: ${line} (QtWidgets)\n")
            endif()
        endif()
    endforeach()
endforeach()

file(GLOB rc_sources RELATIVE ${PM_DIR} ${PM_DIR}/rc/*.cpp ${PM_DIR}/rc/*.h)
foreach(f ${rc_sources})
    file(STRINGS ${PM_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX MATCH "\"([^\"]+)\"" quoted "${line}")
        set(name ${CMAKE_MATCH_1})
        if(NOT (name MATCHES "^pm/" AND EXISTS ${PM_DIR}/include/${name}) AND
           NOT name IN_LIST rc_headers AND NOT name IN_LIST format_headers)
            string(APPEND faults "  ${f}: ${line} (the core's insides)\n")
        endif()
    endforeach()
endforeach()

list(LENGTH sources count)
list(LENGTH rc_sources rc_count)
if(faults)
    message(FATAL_ERROR "includes across the core's borders:\n${faults}")
endif()
message(STATUS "${count} core sources, no widget, Qt-layer or resource compiler include; "
               "${rc_count} resource compiler sources, no include of the core's insides")
