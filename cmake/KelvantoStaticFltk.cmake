# FLTK from its archive (Debian's libfltk1.3-dev ships it) rather than its shared object: every
# shared object a program loads adds to its start-up. What the archive needs of X and
# fontconfig stays shared, so the package's dependencies still come from those.
find_library(KV_FLTK_ARCHIVE NAMES libfltk.a REQUIRED)
find_package(Fontconfig REQUIRED)
find_package(Threads REQUIRED)
foreach(part Xft Xrender Xcursor Xfixes Xinerama Xext)
  if(NOT TARGET X11::${part})
    message(FATAL_ERROR "FLTK's archive needs lib${part}: install its -dev package (scripts/setup.sh)")
  endif()
endforeach()

add_library(kv_fltk INTERFACE)
target_include_directories(kv_fltk INTERFACE ${FLTK_INCLUDE_DIR})
target_link_libraries(kv_fltk INTERFACE ${KV_FLTK_ARCHIVE} X11::Xft X11::Xrender X11::Xcursor
  X11::Xfixes X11::Xinerama X11::Xext Fontconfig::Fontconfig X11::X11 Threads::Threads
  ${CMAKE_DL_LIBS} m)
