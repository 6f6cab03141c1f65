# The engine's boundary, kept by the build. Code above the engine (the game, the services) is
# written against engine/ alone: it may include the engine's headers, Box2D, and GLES for the
# terrain's own drawing, but never SDL, SQLite or fontconfig, nor a platform backend's headers.
# Those stay private to the engine's targets (linked PRIVATE, so their include folders do not
# reach the game); and so that a spelling such as <SDL2/SDL.h>, which the compiler would find
# in /usr/include anyway, fails too, every such name is shadowed for that code by a header that
# stops the build and says why.
set(VELMORA_ENGINE_PRIVATE_HEADERS
    SDL.h SDL2/SDL.h SDL_image.h SDL2/SDL_image.h SDL_ttf.h SDL2/SDL_ttf.h
    sqlite3.h fontconfig/fontconfig.h)
file(GLOB VELMORA_BACKEND_HEADERS RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/engine/platform/*/*.h ${CMAKE_SOURCE_DIR}/engine/fonts/*.h)
list(APPEND VELMORA_ENGINE_PRIVATE_HEADERS ${VELMORA_BACKEND_HEADERS})

set(VELMORA_ENGINE_PRIVATE_STUBS ${CMAKE_BINARY_DIR}/engine-private-headers)
foreach(header ${VELMORA_ENGINE_PRIVATE_HEADERS})
  set(text "#error \"${header} is the engine's own business: game code talks to engine/ only (README.md, section The engine and its platforms)\"\n")
  set(path ${VELMORA_ENGINE_PRIVATE_STUBS}/${header})
  # Written only when it changes, so a reconfigure does not rebuild the game.
  if(EXISTS ${path})
    file(READ ${path} old)
  else()
    set(old "")
  endif()
  if(NOT old STREQUAL text)
    file(WRITE ${path} "${text}")
  endif()
endforeach()

# Applies the boundary to a target of code above the engine.
function(velmora_engine_client target)
  target_include_directories(${target} BEFORE PRIVATE ${VELMORA_ENGINE_PRIVATE_STUBS})
endfunction()
