# Every library comes from Debian packages (tools/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

add_library(glm_headers INTERFACE)
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
find_path(GLM_INCLUDE glm/glm.hpp REQUIRED)
target_include_directories(glm_headers SYSTEM INTERFACE ${GLM_INCLUDE})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
