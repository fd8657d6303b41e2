# The hardening Debian builds its packages with, as `DEB_BUILD_MAINT_OPTIONS=hardening=+all
# dpkg-buildflags` gives it: fortified libc calls, the stack protector, format checks,
# read-only relocations bound at start (RELRO and BIND_NOW) and position-independent
# executables; with the stack-clash and control-flow protection that later dpkg versions add
# and that hardening-check asks for. The package and every build the README names configure through this file, so
# what `hardening-check` sees on the installed programs is what a source build gives too.
option(KV_HARDENING "Build with Debian's hardening flags" ON)
if(KV_HARDENING)
  # Fortification needs the optimiser: glibc warns (and -Werror fails) without it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
    -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
  # With CMAKE_POSITION_INDEPENDENT_CODE, executables are then linked with -pie as well.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES C CXX)
endif()
