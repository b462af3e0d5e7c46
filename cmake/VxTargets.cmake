# Collects the sources of a folder tree; new files are picked up at the next build.
function(vx_collect_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A static library of a folder tree; it links even while the tree holds no source yet.
# PCH names its precompiled headers (default: VX_PCH_HEADERS).
function(vx_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PCH" ${ARGN})
  if(NOT ARG_PCH)
    set(ARG_PCH ${VX_PCH_HEADERS})
  endif()
  vx_collect_sources(srcs ${ARG_DIRS})
  set(anchor "${CMAKE_BINARY_DIR}/anchors/${name}_anchor.cpp")
  if(NOT EXISTS "${anchor}")
    file(WRITE "${anchor}" "// keeps the ${name} library non-empty\n")
  endif()
  add_library(${name} STATIC ${srcs} "${anchor}")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${VX_WARNINGS})
  vx_precompile(${name} ${ARG_PCH})
endfunction()
