# The browser build's libraries: static wasm archives that Tools/Web/build-deps.sh made from
# Debian's source packages. They take the names the desktop build gets from pkg-config, so every
# library links the same targets on both.
set(QARVEL_WEB_PREFIX "" CACHE PATH "Install prefix of the browser libraries (printed by Tools/Web/build-deps.sh)")
if(NOT QARVEL_WEB_PREFIX OR NOT EXISTS "${QARVEL_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "The browser build needs -DQARVEL_WEB_PREFIX=<prefix from Tools/Web/build-deps.sh>")
endif()

function(qarvel_web_library name)
    cmake_parse_arguments(W "" "" "ARCHIVES;INCLUDES;LINK" ${ARGN})
    add_library(${name} INTERFACE IMPORTED GLOBAL)
    set(paths "")
    foreach(a ${W_ARCHIVES})
        if(NOT EXISTS "${QARVEL_WEB_PREFIX}/lib/${a}")
            message(FATAL_ERROR "${QARVEL_WEB_PREFIX}/lib/${a} is missing: rebuild with Tools/Web/build-deps.sh")
        endif()
        list(APPEND paths "${QARVEL_WEB_PREFIX}/lib/${a}")
    endforeach()
    set(includes "")
    foreach(i ${W_INCLUDES})
        list(APPEND includes "${QARVEL_WEB_PREFIX}/${i}")
    endforeach()
    set_target_properties(${name} PROPERTIES
        INTERFACE_LINK_LIBRARIES "${paths};${W_LINK}"
        INTERFACE_INCLUDE_DIRECTORIES "${includes}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${includes}")
endfunction()

qarvel_web_library(PkgConfig::SDL2 ARCHIVES libSDL2.a INCLUDES include/SDL2 include LINK GL)
qarvel_web_library(PkgConfig::SDL2_TTF ARCHIVES libSDL2_ttf.a libharfbuzz.a libfreetype.a libz.a
    INCLUDES include/SDL2 include)
qarvel_web_library(PkgConfig::SDL2_IMAGE ARCHIVES libSDL2_image.a libpng16.a libjpeg.a libz.a
    INCLUDES include/SDL2 include)
qarvel_web_library(PkgConfig::SQLITE3 ARCHIVES libsqlite3.a INCLUDES include)
qarvel_web_library(PkgConfig::BOX2D ARCHIVES libbox2d.a INCLUDES include)

# Debian's Emscripten has coroutines only as <experimental/coroutine> (Engine/Core/Routine.h picks
# it) and lacks a few C++20 library pieces (one header supplies them).
add_compile_options(-Wno-deprecated-experimental-coroutine
    "SHELL:-include ${PROJECT_SOURCE_DIR}/Engine/Backend/Web/LibcxxCompat.h")
