// The one source of the target that compiles the modules' precompiled headers
// (cmake/precompiledHeaders.cmake); it adds nothing of its own.
