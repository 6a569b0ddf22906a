# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 The Pair Path developers
# The browser build's libraries: what scripts/web built from Debian's source
# packages into PAIRPATH_WEB_DEPS, standing in for the system's packages under
# the same target names, so every folder links as on the desktop.
set(web_deps ${PAIRPATH_WEB_DEPS})
if(NOT EXISTS ${web_deps}/lib/libSDL2.a)
  message(FATAL_ERROR "PAIRPATH_WEB_DEPS (${web_deps}) holds no libSDL2.a: build with scripts/web")
endif()
function(pairpath_web_import name)
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_deps}/include"
                                           INTERFACE_LINK_LIBRARIES "${ARGN}")
endfunction()
pairpath_web_import(SQLite::SQLite3 ${web_deps}/lib/libsqlite3.a)
pairpath_web_import(glm::glm)
pairpath_web_import(nlohmann_json::nlohmann_json)
add_library(Threads::Threads INTERFACE IMPORTED)
pairpath_web_import(PkgConfig::SDL2 ${web_deps}/lib/libSDL2_ttf.a ${web_deps}/lib/libfreetype.a
                    ${web_deps}/lib/libpng16.a ${web_deps}/lib/libz.a ${web_deps}/lib/libSDL2.a)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES
             ${web_deps}/include/SDL2 ${web_deps}/include/freetype2)
# The game catches no exceptions; without them every call that might throw
# is a plain call instead of a detour through JavaScript.

# The page's program: game.js beside game.wasm and game.data (the fonts).
function(pairpath_web_link target)
  set(web_dir ${CMAKE_SOURCE_DIR}/src/platform/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=web
    -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1 -lidbfs.js
    # SDL's GLES2 renderer uses no WebGL extension; turning every one on
    # costs tens of milliseconds before the first frame.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    "-sEXPORTED_FUNCTIONS=['_main','_pairpath_page_hidden','_pairpath_page_closed','_pairpath_back_key','_pairpath_script']"
    "-sEXPORTED_RUNTIME_METHODS=['ccall','cwrap','FS','UTF8ToString']"
    # What SDL's browser audio calls from its JavaScript (a file: the names
    # begin with a dollar sign, which the build tools would take).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_dir}/sdl_audio_funcs.json
    --pre-js ${web_dir}/page_hooks.js
    --preload-file ${PAIRPATH_WEB_FONTS}@/fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_dir}/page_hooks.js)
endfunction()
