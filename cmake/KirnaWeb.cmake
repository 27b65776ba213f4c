# The web build (cmake --preset web, out of build-web/): the magazine's libraries, the
# command line and the web host, compiled by emscripten into build-web/site/. The resource
# file is made by the native tools, so the site takes it from a native build
# (KIRNA_RESOURCE_FILE, build/KIRNA.EXE by default).
include(KirnaLibrary)
# The platform ends the program and the run by throwing (ProgramExit, HostStop).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
set(KIRNA_RESOURCE_FILE ${PROJECT_SOURCE_DIR}/build/KIRNA.EXE CACHE FILEPATH
    "The resource file the site serves beside the page")

# CLI11 is one header tree; the sysroot has no copy, so the build points at the system's
# own headers through a folder that holds nothing else.
find_path(KIRNA_CLI11_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(cli11_dir ${PROJECT_BINARY_DIR}/cli11-include)
file(MAKE_DIRECTORY ${cli11_dir})
file(CREATE_LINK ${KIRNA_CLI11_INCLUDE}/CLI ${cli11_dir}/CLI SYMBOLIC)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${cli11_dir})

add_subdirectory(src)
