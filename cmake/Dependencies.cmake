# Every library comes from Debian packages (tools/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
# The test and benchmark libraries only where tests and benchmarks are built: playing needs neither.
if(QT_BUILD_TESTS AND QT_GTEST_SOURCE)
  # Built here with the build's own compiler and C++ library (Debian's libgtest is built against
  # libstdc++, which a libc++ build cannot link); our warning flags are not its business.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${QT_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  foreach(lib IN ITEMS gtest gtest_main gmock gmock_main)
    set_target_properties(${lib} PROPERTIES COMPILE_OPTIONS "")
    if(NOT TARGET GTest::${lib})
      add_library(GTest::${lib} ALIAS ${lib})
    endif()
  endforeach()
elseif(QT_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(QT_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(Threads REQUIRED)

add_library(glm_headers INTERFACE)
target_compile_definitions(glm_headers INTERFACE GLM_FORCE_SILENT_WARNINGS GLM_ENABLE_EXPERIMENTAL)
find_path(GLM_INCLUDE glm/glm.hpp REQUIRED)
target_include_directories(glm_headers SYSTEM INTERFACE ${GLM_INCLUDE})

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
