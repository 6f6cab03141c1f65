# The libraries of the browser build, under the target names the native build gets from
# pkg-config and find_package, so the engine and the game link them unchanged.
# web/libraries.sh built them and wrote where they are (VELMORA_WEB_LIBRARIES: that file).
if(NOT VELMORA_WEB_LIBRARIES OR NOT EXISTS "${VELMORA_WEB_LIBRARIES}")
  message(FATAL_ERROR "the browser build needs -DVELMORA_WEB_LIBRARIES=<build-web>/libraries.cmake (./velmora web makes it)")
endif()
include("${VELMORA_WEB_LIBRARIES}")

function(velmora_web_library target)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  foreach(lib ${ARG_LIBS})
    if(NOT EXISTS "${lib}")
      message(FATAL_ERROR "missing ${lib}: run ./velmora web again")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                                             INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

# SDL2 with the image and font libraries on top, in link order.
velmora_web_library(PkgConfig::SDL2
  INCLUDES ${VELMORA_WEB_SDL2}/include/SDL2 ${VELMORA_WEB_SDL2_IMAGE}/include/SDL2 ${VELMORA_WEB_SDL2_TTF}/include/SDL2
  LIBS ${VELMORA_WEB_SDL2_TTF}/lib/libSDL2_ttf.a ${VELMORA_WEB_FREETYPE}/lib/libfreetype.a
       ${VELMORA_WEB_SDL2_IMAGE}/lib/libSDL2_image.a ${VELMORA_WEB_LIBPNG}/lib/libpng16.a
       ${VELMORA_WEB_ZLIB}/lib/libz.a ${VELMORA_WEB_SDL2}/lib/libSDL2.a)
velmora_web_library(PkgConfig::PNG INCLUDES ${VELMORA_WEB_LIBPNG}/include LIBS ${VELMORA_WEB_LIBPNG}/lib/libpng16.a)
velmora_web_library(PkgConfig::ZLIB INCLUDES ${VELMORA_WEB_ZLIB}/include LIBS ${VELMORA_WEB_ZLIB}/lib/libz.a)
velmora_web_library(PkgConfig::SQLITE INCLUDES ${VELMORA_WEB_SQLITE}/include LIBS ${VELMORA_WEB_SQLITE}/lib/libsqlite3.a)
velmora_web_library(box2d::box2d INCLUDES ${VELMORA_WEB_BOX2D}/include LIBS ${VELMORA_WEB_BOX2D}/lib/libbox2d.a)
# The browser is the GL (WebGL 1 = OpenGL ES 2.0); there is no fontconfig.
velmora_web_library(PkgConfig::GLES)
velmora_web_library(PkgConfig::FONTCONFIG)
