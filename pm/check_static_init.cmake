# cmake -DNM=<nm> -DOBJECTS=<a.o|b.o|...> -P check_static_init.cmake
#
# No object of the layer runs code when the library is loaded: every class
# is registered and every hook set by WinInitialize, not by a static
# initialiser. Fails naming each object that has one (_GLOBAL__sub_I_).
string(REPLACE "|" ";" objects "${OBJECTS}")
set(faults "")
foreach(o ${objects})
    execute_process(COMMAND ${NM} ${o} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${NM} ${o} failed")
    endif()
    if(symbols MATCHES "_GLOBAL__sub_I_")
        string(APPEND faults "  ${o}\n")
    endif()
endforeach()
list(LENGTH objects count)
if(faults)
    message(FATAL_ERROR "objects with static initialisers:\n${faults}")
endif()
message(STATUS "${count} objects, none with a static initialiser")
