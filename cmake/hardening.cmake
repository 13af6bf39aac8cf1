# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): stack protector and clash protection, fortified libc
# calls, format checks, position-independent executables and a read-only
# relocation table bound at start. The sanitizer build has its own checks.
option(BP_HARDEN "Build with Debian's hardening flags" ON)
if(NOT BP_HARDEN OR BP_SANITIZE)
  return()
endif()
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
  add_compile_options(-fcf-protection)
endif()
# Fortified calls need the optimiser; an outside -D_FORTIFY_SOURCE would
# clash with ours.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
add_link_options(-Wl,-z,relro -Wl,-z,now)
