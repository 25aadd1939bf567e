# cmake -DPM_DIR=<pm/> -DWIDGET_DIRS=<Qt6::Widgets include dirs> -P check_core_includes.cmake
#
# The window core (win/, gpi/, dos/, driver/ without driver/qt/) must not
# include a header of the Qt layer (driver/qt/, ctl/, pm/pmx_qt.h) nor a
# QtWidgets header. Fails naming every such include.
file(GLOB_RECURSE sources RELATIVE ${PM_DIR}
     ${PM_DIR}/win/*.cpp ${PM_DIR}/win/*.h ${PM_DIR}/gpi/*.cpp ${PM_DIR}/gpi/*.h
     ${PM_DIR}/dos/*.cpp ${PM_DIR}/dos/*.h ${PM_DIR}/driver/*.cpp ${PM_DIR}/driver/*.h)
list(FILTER sources EXCLUDE REGEX "^driver/qt/")

set(widget_dir "")
foreach(dir ${WIDGET_DIRS})
    if(dir MATCHES "QtWidgets$")
        set(widget_dir ${dir})
    endif()
endforeach()
if(NOT widget_dir)
    message(FATAL_ERROR "no QtWidgets include folder among: ${WIDGET_DIRS}")
endif()

set(faults "")
foreach(f ${sources})
    file(STRINGS ${PM_DIR}/${f} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "\"(driver/qt/|ctl/)" OR line MATCHES "pmx_qt\\.h" OR
           line MATCHES "<QtWidgets/")
            string(APPEND faults "  ${f}: ${line}\n")
        elseif(line MATCHES "<(Q[A-Za-z]+)>")
            if(EXISTS ${widget_dir}/${CMAKE_MATCH_1})
                string(APPEND faults "  ${f}: ${line} (QtWidgets)\n")
            endif()
        endif()
    endforeach()
endforeach()
list(LENGTH sources count)
if(faults)
    message(FATAL_ERROR "the window core includes the Qt layer:\n${faults}")
endif()
message(STATUS "${count} core sources, no widget or Qt-layer include")
