# Header check: every project header compiled alone, without precompiled headers, so a header that
# leans on the precompiled header (or on what its users happen to include first) fails the build.
# One tiny unit per header; the compiler cache keeps a repeated check cheap. CI turns it on.
option(VX_HEADER_CHECK "Compile every project header alone, without precompiled headers" OFF)

function(vx_header_check)
  if(NOT VX_HEADER_CHECK)
    return()
  endif()
  set(headers)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found RELATIVE "${CMAKE_SOURCE_DIR}" CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/${dir}/*.h")
    list(APPEND headers ${found})
  endforeach()
  list(SORT headers)
  set(units)
  foreach(header IN LISTS headers)
    set(unit "${CMAKE_BINARY_DIR}/header_check/${header}.cpp")
    # Written only when its text changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT "${unit}" CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND units "${unit}")
  endforeach()
  add_library(vx_header_check OBJECT ${units})
  # The test harness and the developer tools bring every include path and definition a header
  # may need.
  target_link_libraries(vx_header_check PRIVATE vxtestsupport battle_dev)
  target_compile_options(vx_header_check PRIVATE ${VX_WARNINGS} -O0 -g0)
  set_target_properties(vx_header_check PROPERTIES UNITY_BUILD OFF)
endfunction()
