# The art generator's version: a hash of art/'s sources (and of the one header of base/ it builds
# clips from) and of the compiler and flags that build them, so an art cache written by any other
# build of the generator is never read as this one's. Editing one of them configures again, which
# refreshes the hash.
file(GLOB art_generator_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/art/*.cpp ${PROJECT_SOURCE_DIR}/art/*.h)
list(APPEND art_generator_sources ${PROJECT_SOURCE_DIR}/base/dinosaur_animation.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${art_generator_sources})
string(TOUPPER "${CMAKE_BUILD_TYPE}" art_build_type)
set(art_hash_input "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${art_build_type}}")
foreach(source IN LISTS art_generator_sources)
  file(SHA256 ${source} source_hash)
  string(APPEND art_hash_input " ${source_hash}")
endforeach()
string(SHA256 art_hash "${art_hash_input}")
string(SUBSTRING ${art_hash} 0 16 QT_ART_GENERATOR_VERSION)
configure_file(${PROJECT_SOURCE_DIR}/cmake/art_version.h.in ${PROJECT_BINARY_DIR}/generated/art/art_version.h @ONLY)
