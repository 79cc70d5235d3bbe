# What each system's build of the application takes: the sources of app/ per library, the
# platform libraries the engine links, and the libraries' file names. app/CMakeLists.txt reads it
# for the system it builds on; scripts/sistem-secimi (cmake -P) prints it for Linux and Windows,
# so that the Windows selection is checked where no Windows toolchain with Qt exists.

# nuvelo_kaynak_sec(<system> <app folder> <sources var> <engine var> <screens var> <pdf var>)
# Each system takes its own platform folder (linux/ or windows/) and never the other's.
function(nuvelo_kaynak_sec sistem kok kaynaklar motor ekran pdf)
  if(sistem STREQUAL "Windows")
    set(baska_sistem "linux")
  else()
    set(baska_sistem "windows")
  endif()
  set(m)
  set(e)
  set(p)
  foreach(f IN LISTS ${kaynaklar})
    file(RELATIVE_PATH rel ${kok} ${f})
    if(rel MATCHES "(^|/)${baska_sistem}/")
      continue()
    elseif(rel MATCHES "^platform/pdf/")
      list(APPEND p ${f})
    elseif(rel MATCHES "(^|/)ekran/")
      list(APPEND e ${f})
    else()
      list(APPEND m ${f})
    endif()
  endforeach()
  set(${motor} ${m} PARENT_SCOPE)
  set(${ekran} ${e} PARENT_SCOPE)
  set(${pdf} ${p} PARENT_SCOPE)
endfunction()

# nuvelo_sistem_kutuphaneleri(<system> <var>): what the engine's platform code links. On Linux the
# CUPS spooler and dladdr; on Windows winspool and GDI (spooler, printer's resolution), the shell's
# known folders and its COM save dialog.
function(nuvelo_sistem_kutuphaneleri sistem sonuc)
  if(sistem STREQUAL "Windows")
    set(${sonuc} winspool gdi32 shell32 ole32 uuid PARENT_SCOPE)
  else()
    set(${sonuc} Cups::Cups dl PARENT_SCOPE)
  endif()
endfunction()

# nuvelo_kutuphane_adi(<system> <prefix var> <suffix var>): the runner and the engine look for
# app.dll, app_motor.dll and nuvelo_pdf.dll on Windows (MinGW would add "lib"), lib*.so on Linux.
function(nuvelo_kutuphane_adi sistem onek sonek)
  if(sistem STREQUAL "Windows")
    set(${onek} "" PARENT_SCOPE)
    set(${sonek} ".dll" PARENT_SCOPE)
  else()
    set(${onek} "lib" PARENT_SCOPE)
    set(${sonek} ".so" PARENT_SCOPE)
  endif()
endfunction()
