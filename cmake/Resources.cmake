# pm_embed_resources(TARGET GENERATOR <exe target> [ARGS ...])
#
# Runs the generator at build time (`<exe> OUTPUT [ARGS...]`, OUTPUT being a
# resource file) and puts the file into TARGET's ELF image as the
# non-allocated section .pmres, where DosLoadModule finds it. The section is
# not loaded into memory and adds no symbol, so the module's exports stay its
# own. Call it in the directory that defines TARGET.
function(pm_embed_resources target)
    cmake_parse_arguments(R "" "GENERATOR" "ARGS" ${ARGN})
    if(NOT R_GENERATOR)
        message(FATAL_ERROR "pm_embed_resources(${target}): GENERATOR is required")
    endif()
    set(res ${CMAKE_CURRENT_BINARY_DIR}/${target}.pmres)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_pmres.S)
    add_custom_command(OUTPUT ${res}
        COMMAND ${R_GENERATOR} ${res} ${R_ARGS}
        DEPENDS ${R_GENERATOR}
        COMMENT "Generating resources of ${target}"
        VERBATIM)
    file(CONFIGURE OUTPUT ${asm} CONTENT
"\t.section .pmres,\"\",@progbits
\t.incbin \"${res}\"
\t.section .note.GNU-stack,\"\",@progbits
")
    # The assembler reads the file through .incbin, which no depfile records.
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${res})
    target_sources(${target} PRIVATE ${asm} ${res})
endfunction()

# pm_embed_exports(TARGET DEFINITION <file.def>)
#
# Reads the module-definition file at build time (mkexports) and puts the
# ordinal table it declares into TARGET's ELF image as the non-allocated
# section .pmexp, beside .pmres, where DosQueryProcAddr finds an export by its
# ordinal. Like the resources it adds no symbol: what the module exports is
# still decided by the code's visibility.
function(pm_embed_exports target)
    cmake_parse_arguments(E "" "DEFINITION" "" ${ARGN})
    if(NOT E_DEFINITION)
        message(FATAL_ERROR "pm_embed_exports(${target}): DEFINITION is required")
    endif()
    get_filename_component(def ${E_DEFINITION} ABSOLUTE)
    set(table ${CMAKE_CURRENT_BINARY_DIR}/${target}.pmexp)
    set(asm ${CMAKE_CURRENT_BINARY_DIR}/${target}_pmexp.S)
    add_custom_command(OUTPUT ${table}
        COMMAND mkexports ${def} ${table}
        DEPENDS mkexports ${def}
        COMMENT "Writing the ordinals of ${target}"
        VERBATIM)
    file(CONFIGURE OUTPUT ${asm} CONTENT
"\t.section .pmexp,\"\",@progbits
\t.incbin \"${table}\"
\t.section .note.GNU-stack,\"\",@progbits
")
    set_source_files_properties(${asm} PROPERTIES OBJECT_DEPENDS ${table})
    target_sources(${target} PRIVATE ${asm} ${table})
endfunction()
