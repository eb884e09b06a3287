# The layers of src/ and the modules that build them. This table is the one place the layers are
# named: the modules' CMake calls state their layer against it, the check below holds their links
# to it when the configure step ends, and the include test (tests/tools/test_layerIncludes.cpp)
# holds every file's includes to it.
#
# The layers from the bottom up, each a folder of src/. A module links only modules of its own
# layer and of the layers before it.
set(VIEWER_LAYERS foundation data filter exchange sim session views erp widgets settings ui update
    app)
# The layers that run without a display (tests, the hidden batch run): their modules use none of
# the window modules of Qt, except the modules in the layer's folder widgets/, which hold its
# windows.
set(VIEWER_CORE_LAYERS foundation data filter exchange sim session erp)
set(VIEWER_WINDOW_QT_MODULES Gui Widgets PrintSupport)

# A static library of the layer `layer`, built from the sources that follow:
#   viewer_library(<target> LAYER <layer> <sources>...)
# Its sources are compiled in unity batches, which are formed when the folder's CMakeLists.txt
# ends, so that they take in the sources added later with target_sources. (A deferred call reads
# its arguments when it runs, hence the target's name is put into its code now.)
function(viewer_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "")
    add_library(${target} STATIC ${arg_UNPARSED_ARGUMENTS})
    viewer_module_layer(${target} "${arg_LAYER}")
    viewer_reuse_precompiled_headers(${target} viewer_pch_core)
    cmake_language(EVAL CODE "cmake_language(DEFER CALL viewer_unity_batches [[${target}]])")
endfunction()

# A program of the layer `layer`, built from the sources that follow:
#   viewer_program(<target> LAYER <layer> <sources>...)
function(viewer_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "LAYER" "")
    add_executable(${target} ${arg_UNPARSED_ARGUMENTS})
    viewer_module_layer(${target} "${arg_LAYER}")
endfunction()

# Records the module's layer and whether it may use Qt's window modules. The layer must be the one
# of the module's folder, the first folder below src/, which is what the include test goes by.
function(viewer_module_layer target layer)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" folder_layer "${folder}")
    if(NOT layer IN_LIST VIEWER_LAYERS)
        message(FATAL_ERROR "Layers: ${target} states the layer \"${layer}\", which is none of "
            "the layers of cmake/layers.cmake (${VIEWER_LAYERS}).")
    endif()
    if(NOT layer STREQUAL folder_layer)
        message(FATAL_ERROR "Layers: ${target} in src/${folder} states the layer ${layer}; the "
            "folder belongs to the layer ${folder_layer}.")
    endif()
    set(windows TRUE)
    if(layer IN_LIST VIEWER_CORE_LAYERS AND NOT folder MATCHES "^${layer}/widgets(/|$)")
        set(windows FALSE)
    endif()
    set_target_properties(${target} PROPERTIES VIEWER_LAYER ${layer} VIEWER_WINDOWS ${windows})
    set_property(GLOBAL APPEND PROPERTY VIEWER_MODULES ${target})
endfunction()

# The targets the folder and its subfolders define.
function(viewer_folder_targets folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder IN LISTS subfolders)
        viewer_folder_targets(${subfolder} sub_targets)
        list(APPEND targets ${sub_targets})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets a module links, its own and its users' (INTERFACE) links, without the wrappers that
# CMake puts around some of them.
function(viewer_module_links module out)
    get_target_property(own ${module} LINK_LIBRARIES)
    get_target_property(interface ${module} INTERFACE_LINK_LIBRARIES)
    set(links "")
    foreach(link IN LISTS own interface)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link AND NOT link MATCHES "^::@" AND NOT link MATCHES "NOTFOUND$")
            list(APPEND links ${link})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES links)
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# Fails the configure step on a target of src/ that states no layer, on a link to a module of a
# higher layer, and on a module without windows that links a window module of Qt or a module
# with windows.
function(viewer_check_layers)
    viewer_folder_targets(${PROJECT_SOURCE_DIR}/src targets)
    foreach(target IN LISTS targets)
        get_target_property(layer ${target} VIEWER_LAYER)
        if(NOT layer)
            message(FATAL_ERROR "Layers: ${target} is made without a layer; make it with "
                "viewer_library or viewer_program (cmake/layers.cmake).")
        endif()
    endforeach()
    set(window_qt_targets "")
    foreach(qt_module IN LISTS VIEWER_WINDOW_QT_MODULES)
        list(APPEND window_qt_targets Qt6::${qt_module} Qt::${qt_module})
    endforeach()
    get_property(modules GLOBAL PROPERTY VIEWER_MODULES)
    foreach(module IN LISTS modules)
        get_target_property(layer ${module} VIEWER_LAYER)
        get_target_property(windows ${module} VIEWER_WINDOWS)
        list(FIND VIEWER_LAYERS ${layer} rank)
        viewer_module_links(${module} links)
        foreach(link IN LISTS links)
            set(link_layer "")
            set(link_windows FALSE)
            if(TARGET ${link})
                get_target_property(link_layer ${link} VIEWER_LAYER)
                get_target_property(link_windows ${link} VIEWER_WINDOWS)
            endif()
            if(link_layer)
                list(FIND VIEWER_LAYERS ${link_layer} link_rank)
                if(link_rank GREATER rank)
                    message(FATAL_ERROR "Layers: ${module} (layer ${layer}) links ${link} (layer "
                        "${link_layer}), a higher layer; a module links only its own layer and "
                        "the layers below it (cmake/layers.cmake).")
                endif()
            endif()
            if(NOT windows AND (link_windows OR link IN_LIST window_qt_targets))
                message(FATAL_ERROR "Layers: ${module} (layer ${layer}) links ${link}, which "
                    "makes windows; the layer ${layer} runs without a display, its windows "
                    "belong in src/${layer}/widgets.")
            endif()
        endforeach()
    endforeach()
endfunction()

# The check runs when the configure step of the whole project ends, after every link is known.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL viewer_check_layers)
