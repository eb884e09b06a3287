# Copies SOURCE to TARGET unless TARGET exists: a file the program changes later (its settings)
# is laid out once and never overwritten by a later build.
#     cmake -DSOURCE=<file> -DTARGET=<file> -P copyIfMissing.cmake
if(NOT EXISTS "${TARGET}")
    configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
