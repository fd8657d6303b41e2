# FLTK and what the view and the desktop code call of X and of fonts, linked as the system's
# shared libraries, found through FLTK's own CMake configuration and CMake's find modules, so
# that Debian's updates of them reach the programs and its tools know what the programs use.
find_package(Fontconfig REQUIRED)
find_package(Freetype REQUIRED)
find_package(Threads REQUIRED)
foreach(part Xft Xi XRes Xtst Xrandr)
  if(NOT TARGET X11::${part})
    message(FATAL_ERROR "lib${part} is missing: install its -dev package (scripts/setup.sh)")
  endif()
endforeach()

# Xft and FreeType: which characters a face has; Xrandr: the monitors. XInput 2, XRes and Xtst
# are the X extensions module's (platform/desktop/x_extensions.h), not the programs'.
add_library(kv_fltk INTERFACE)
target_include_directories(kv_fltk INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(kv_fltk INTERFACE ${FLTK_LIBRARIES} X11::Xft X11::Xrandr X11::X11
  Fontconfig::Fontconfig Freetype::Freetype Threads::Threads
  ${CMAKE_DL_LIBS})
