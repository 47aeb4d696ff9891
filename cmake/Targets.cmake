# Every target above the engine shares one precompiled header, which this empty library builds.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/precompiled.cpp CONTENT "")
add_library(precompiled OBJECT ${CMAKE_BINARY_DIR}/precompiled.cpp)
target_include_directories(precompiled PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(precompiled PUBLIC fmt::fmt glm::glm)
target_precompile_headers(precompiled PRIVATE ${PROJECT_SOURCE_DIR}/src/engine/precompiled.h)

# Gives `target` every source file under `folder` but those named main.cpp.
function(target_folder target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  target_sources(${target} PRIVATE ${sources} ${CMAKE_BINARY_DIR}/precompiled.cpp)
endfunction()

# A library made of `folder` that may use the libraries listed after it.
function(add_layer name folder)
  add_library(${name} STATIC)
  target_folder(${name} ${folder})
  target_precompile_headers(${name} REUSE_FROM precompiled)
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# A program that starts in `main` and finds the assets beside it.
function(add_program name main)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} REUSE_FROM precompiled)
  add_dependencies(${name} assets)
endfunction()
