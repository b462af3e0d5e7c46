# Precompiled headers: what nearly every unit includes. Project headers stay out, so touching one
# of ours never rebuilds a precompiled header; the one exception, for clang only, is the list of
# JSON instantiations, which no unit includes and which clang makes once in the precompiled
# header instead of in every unit (GCC would make them in every unit).
set(VX_PCH_HEADERS
  <algorithm> <cstdint> <cstdio> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>
  "$<$<CXX_COMPILER_ID:Clang>:\"engine/platform/JsonInstances.h\">")
set(VX_TEST_PCH_HEADERS ${VX_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

option(VX_PCH "Build with precompiled headers" ON)

function(vx_precompile target)
  if(VX_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
