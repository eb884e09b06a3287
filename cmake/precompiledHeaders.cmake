# Precompiled headers. A batch of a unity build spends a fifth of its compile time parsing the
# Qt, standard library and GoogleTest headers it includes; precompiled once, they are loaded
# instead. Each set is compiled by one holder target and reused by the others (REUSE_FROM),
# which works because every module is compiled with the same flags; definitions that differ,
# such as the Qt module switches, are ones these headers do not read. clang takes a header
# precompiled with fewer definitions than the module's own (the holders have only those every
# module has), so its builds use them too.
#
# ccache caches the compiles that load one when it may ignore the definitions and time macros
# it cannot see through them (its sloppiness pch_defines,time_macros) and the newly written
# header files (include_file_mtime,include_file_ctime); the compiler launcher sets these, so
# that no one's own ccache configuration needs them.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    set(VIEWER_PRECOMPILE_HEADERS ON)
else()
    set(VIEWER_PRECOMPILE_HEADERS OFF)
endif()
# clang writes the headers' modification times into a precompiled header: a fresh clone's would
# differ from the cached one's however equal the sources, and every compile loading it would
# miss the cache. Without them equal sources give an equal header.
if(VIEWER_PRECOMPILE_HEADERS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

# The headers nearly every module includes: Qt Core's containers, texts and files, and the
# standard library's.
set(VIEWER_PCH_CORE_HEADERS
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QSet>
    <QString> <QStringList> <QStringView> <QVariant>
    <algorithm> <array> <cmath> <functional> <limits> <map> <memory> <optional> <set> <span>
    <string> <unordered_map> <utility> <vector>)
# The tests' headers on top: GoogleTest and GoogleMock.
set(VIEWER_PCH_TEST_HEADERS ${VIEWER_PCH_CORE_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
# The window tests' headers on top: the widgets they build.
set(VIEWER_PCH_WIDGET_TEST_HEADERS ${VIEWER_PCH_TEST_HEADERS}
    <QApplication> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QLabel> <QLineEdit>
    <QMenu> <QPainter> <QPushButton> <QTreeWidget> <QVBoxLayout> <QWidget>)

if(VIEWER_PRECOMPILE_HEADERS)
    # The holder of the modules' set; it defines what foundation hands every module.
    add_library(viewer_pch_core STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pchHolder.cpp)
    target_link_libraries(viewer_pch_core PRIVATE Qt6::Core)
    target_compile_definitions(viewer_pch_core PRIVATE QT_NO_KEYWORDS)
    target_precompile_headers(viewer_pch_core PRIVATE ${VIEWER_PCH_CORE_HEADERS})
endif()

# Compiles the target with the precompiled headers of `holder`.
function(viewer_reuse_precompiled_headers target holder)
    if(VIEWER_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} REUSE_FROM ${holder})
        viewer_skip_precompiled_headers_for_moc(${target})
    endif()
endfunction()

# Makes `target` the holder of the precompiled `headers`.
function(viewer_precompile_headers target)
    if(VIEWER_PRECOMPILE_HEADERS)
        target_precompile_headers(${target} PRIVATE ${ARGN})
        viewer_skip_precompiled_headers_for_moc(${target})
    endif()
endfunction()

# Loading a precompiled header costs a few seconds, mostly in mapping it into memory. The file
# that compiles a target's moc output is empty in all but a few targets, as few classes here
# have signals; it is compiled without one.
function(viewer_skip_precompiled_headers_for_moc target)
    set_source_files_properties(
        ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
