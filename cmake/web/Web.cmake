# The web build's libraries: the same target names the native build gets from find_package and
# pkg-config, made from the WebAssembly builds that scripts/web-setup keeps in its cache
# (VR_WEB_CACHE), so every module's CMake reads the same on both.

if(NOT EXISTS "${VR_WEB_CACHE}/libraries.cmake")
  message(FATAL_ERROR "No web libraries in ${VR_WEB_CACHE}: run scripts/web-setup first")
endif()
include("${VR_WEB_CACHE}/libraries.cmake")

function(vr_web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
  endif()
  if(ARG_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
  endif()
  if(ARG_DEFINES)
    set_target_properties(${name} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${ARG_DEFINES}")
  endif()
endfunction()

set(h ${VR_WEB_HEADERS})
vr_web_library(Threads::Threads)
vr_web_library(OpenGL::OpenGL)
vr_web_library(OpenGL::EGL)
vr_web_library(glm::glm INCLUDES ${h})
vr_web_library(nlohmann_json::nlohmann_json INCLUDES ${h})
vr_web_library(fmt::fmt INCLUDES ${h} DEFINES FMT_HEADER_ONLY)
vr_web_library(spdlog::spdlog INCLUDES ${h} LIBS fmt::fmt DEFINES SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL)
vr_web_library(SQLite::SQLite3 INCLUDES ${VR_WEB_SQLITE}/include LIBS ${VR_WEB_SQLITE}/lib/libsqlite3.a)
vr_web_library(PkgConfig::BULLET INCLUDES ${VR_WEB_BULLET}/include/bullet
               LIBS ${VR_WEB_BULLET}/lib/libBulletDynamics.a ${VR_WEB_BULLET}/lib/libBulletCollision.a
                    ${VR_WEB_BULLET}/lib/libLinearMath.a)
vr_web_library(PkgConfig::STB INCLUDES ${h}/stb ${h} LIBS ${VR_WEB_STB}/lib/libstb.a)
vr_web_library(PkgConfig::SDL2 INCLUDES ${VR_WEB_SDL2}/include/SDL2 ${VR_WEB_SDL2}/include
               LIBS ${VR_WEB_SDL2}/lib/libSDL2.a)
# Sound is mixed by our own code; the native build only links SDL2_mixer alongside.
vr_web_library(PkgConfig::SDL2_MIXER)
vr_web_library(PkgConfig::IMGUI INCLUDES ${VR_WEB_IMGUI}/include LIBS ${VR_WEB_IMGUI}/lib/libimgui.a PkgConfig::SDL2)
unset(h)

# libc++ 13 has no floating-point to_chars/from_chars; this header adds them for every source.
set(VR_WEB_COMPAT_HEADER ${CMAKE_SOURCE_DIR}/cmake/web/FloatCharconv.h)
add_compile_options("SHELL:-include ${VR_WEB_COMPAT_HEADER}" -fexceptions)
include_directories(SYSTEM ${VR_WEB_HEADERS})  # fast_float, for that header
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# The GL code draws through WebGL2, whose shading language is GLSL ES 3.00.
add_compile_definitions(VR_GL_ES)

# Every source of the game and the engine reads these big headers; compiling them once per
# library instead of once per file halves the web build, which CI may run on two cores.
set(VR_WEB_PRECOMPILED <nlohmann/json.hpp> <spdlog/spdlog.h> <fmt/format.h> <glm/glm.hpp>
    <glm/gtc/quaternion.hpp> <algorithm> <functional> <memory> <optional> <string> <unordered_map>
    <variant> <vector>)
