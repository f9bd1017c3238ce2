# quillet_embed_version_block(TARGET DEFINITION): builds the block from a
# definition (CMake variables filled in) and puts it into TARGET's
# executable as the ELF section .quillet_version.
function(quillet_embed_version_block target definition)
    get_filename_component(stem ${definition} NAME_WE)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}.txt)
    set(block ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}.bin)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}_${stem}_section.cpp)
    configure_file(${definition} ${filled} @ONLY)
    add_custom_command(OUTPUT ${block}
        COMMAND quillet-versionblock ${filled} ${block}
        DEPENDS quillet-versionblock ${filled}
        COMMENT "Building the version block of ${target}")
    file(WRITE ${source}.in
        "// Generated: the version block in a section of its own.\n"
        "__asm__(\".pushsection .quillet_version,\\\"a\\\",@progbits\\n\"\n"
        "        \".incbin \\\"${block}\\\"\\n\"\n"
        "        \".popsection\\n\");\n")
    configure_file(${source}.in ${source} COPYONLY)
    # No precompiled header: loading one costs more than this file.
    set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${block} SKIP_PRECOMPILE_HEADERS ON)
    target_sources(${target} PRIVATE ${source} ${block})
endfunction()
