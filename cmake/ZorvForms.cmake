# zorv_embed_forms(TARGET file...): builds form descriptions into a program. Each file becomes a
# generated source that registers the text under the class name of its root object
# ("object frmMain: TfrmMain" registers "TfrmMain"), found at run time by vcl::FindFormResource.
# The registrations run when the program starts, so TARGET should be the executable itself (a static
# library would let the linker drop them).
function(zorv_embed_forms target)
    set(script "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/embed_form.cmake")
    foreach(form IN LISTS ARGN)
        get_filename_component(input "${form}" ABSOLUTE)
        file(RELATIVE_PATH shown "${CMAKE_SOURCE_DIR}" "${input}")
        string(MAKE_C_IDENTIFIER "${shown}" stem)
        set(output "${CMAKE_CURRENT_BINARY_DIR}/embedded_forms/${stem}.cpp")
        add_custom_command(
            OUTPUT "${output}"
            COMMAND "${CMAKE_COMMAND}" "-DINPUT=${input}" "-DOUTPUT=${output}" "-DNAME=${shown}" -P "${script}"
            DEPENDS "${input}" "${script}"
            COMMENT "Embedding form description ${shown}"
            VERBATIM)
        target_sources(${target} PRIVATE "${output}")
    endforeach()
endfunction()
