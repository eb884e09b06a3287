# Unity builds: the sources of a target are compiled in batches of VIEWER_UNITY_BATCH_SIZE, each
# batch one translation unit, so that the Qt, GoogleTest and project headers are parsed once per
# batch instead of once per source. File-local names must therefore be unique within a target:
# the target file_local_names (scripts/fileLocalNames.py) fails when two sources of one target
# define the same one, before any of them is compiled, so that such a pair is found when it is
# written and not when a shift of the batches puts it into one translation unit.
#
# CMake's own unity files include the sources by absolute path, which ends up in __FILE__ and so
# in ccache's hashes: a fresh clone in another folder would miss the cache. These batches include
# their sources by a path relative to the batch file instead.
function(viewer_unity_batches target)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    viewer_check_file_local_names(${target} "${sources}")
    if(NOT VIEWER_UNITY_BUILD)
        return()
    endif()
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

# Records the target's sources for the check of their file-local names; every compile of the
# target waits for it.
function(viewer_check_file_local_names target sources)
    set(paths "")
    foreach(source IN LISTS sources)
        get_filename_component(path ${source} ABSOLUTE)
        string(APPEND paths "\t${path}")
    endforeach()
    set_property(GLOBAL APPEND_STRING PROPERTY VIEWER_FILE_LOCAL_NAME_TARGETS "${target}${paths}\n")
    add_dependencies(${target} file_local_names)
endfunction()

# The check over every target recorded, when the configure step has recorded them all. It runs
# again whenever a source changes, in a second or two for all the sources.
function(viewer_add_file_local_names_check)
    get_property(targets GLOBAL PROPERTY VIEWER_FILE_LOCAL_NAME_TARGETS)
    set(list ${CMAKE_BINARY_DIR}/fileLocalNames/targets.txt)
    file(CONFIGURE OUTPUT ${list} CONTENT "${targets}")
    string(REGEX MATCHALL "\t[^\t\n]+" sources "${targets}")
    list(TRANSFORM sources STRIP)
    set(script ${PROJECT_SOURCE_DIR}/scripts/fileLocalNames.py)
    set(stamp ${CMAKE_BINARY_DIR}/fileLocalNames/checked.stamp)
    add_custom_command(OUTPUT ${stamp}
        COMMAND Python3::Interpreter ${script} ${list}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${script} ${list} ${sources}
        COMMENT "Checking that the sources of each target define their file-local names once")
    target_sources(file_local_names PRIVATE ${stamp})
endfunction()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(file_local_names)
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL viewer_add_file_local_names_check)
