# Unity builds: the sources of a target are compiled in batches of VIEWER_UNITY_BATCH_SIZE, each
# batch one translation unit, so that the Qt, GoogleTest and project headers are parsed once per
# batch instead of once per source. File-local names must therefore be unique within a target.
#
# CMake's own unity files include the sources by absolute path, which ends up in __FILE__ and so
# in ccache's hashes: a fresh clone in another folder would miss the cache. These batches include
# their sources by a path relative to the batch file instead.
function(viewer_unity_batches target)
    if(NOT VIEWER_UNITY_BUILD)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
    set(index 0)
    set(content "")
    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE)
        file(RELATIVE_PATH relative ${folder} ${path})
        string(APPEND content "#include \"${relative}\"\n")
        set_source_files_properties(${source} PROPERTIES HEADER_FILE_ONLY ON)
        math(EXPR index "${index} + 1")
        math(EXPR batch_end "${index} % ${VIEWER_UNITY_BATCH_SIZE}")
        if(batch_end EQUAL 0 OR index EQUAL count)
            math(EXPR batch "(${index} - 1) / ${VIEWER_UNITY_BATCH_SIZE}")
            file(CONFIGURE OUTPUT ${folder}/batch_${batch}.cpp CONTENT "${content}")
            target_sources(${target} PRIVATE ${folder}/batch_${batch}.cpp)
            set(content "")
        endif()
    endforeach()
endfunction()
