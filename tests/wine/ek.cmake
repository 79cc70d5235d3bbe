# The Windows side of the Wine cases: the Windows layer and the raw job road built with mingw-w64
# into one static program, run under wine64 by the tests of this folder. One object per source so
# that ninja builds them side by side.
find_program(NUVELO_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(NUVELO_CCACHE ccache)
find_program(NUVELO_MINGW_WINDRES NAMES x86_64-w64-mingw32-windres)
set(wine_surucusu ${CMAKE_CURRENT_BINARY_DIR}/nuvelo_wine_surucusu.exe)
set(wine_kaynaklari
  ${CMAKE_CURRENT_SOURCE_DIR}/wine/windows/wine_surucusu.cpp
  ${CMAKE_SOURCE_DIR}/app/print/ham_is_gonderimi.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/winspool_biriktirici.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/platform_islevleri_windows.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/kutuphane_konumu_windows.cpp
  ${CMAKE_SOURCE_DIR}/runner/windows/yerel_pencere.cpp)
file(GLOB wine_basliklari CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/print/*.h ${CMAKE_SOURCE_DIR}/app/platform/*.h
  ${CMAKE_SOURCE_DIR}/app/platform/windows/*.h
  ${CMAKE_SOURCE_DIR}/runner/*.h ${CMAKE_SOURCE_DIR}/runner/windows/*.h)
if(NUVELO_MINGW_CXX AND NUVELO_MINGW_WINDRES)
  # The main build's warnings, and its choice whether they stop the build.
  set(wine_uyarilari -Wall -Wextra -Wshadow -Wpedantic)
  if(NUVELO_UYARILAR_HATA)
    list(APPEND wine_uyarilari -Werror)
  endif()
  set(wine_nesneleri)
  foreach(wine_kaynak IN LISTS wine_kaynaklari)
    get_filename_component(wine_ad ${wine_kaynak} NAME_WE)
    set(wine_nesne ${CMAKE_CURRENT_BINARY_DIR}/wine_surucusu.dir/${wine_ad}.o)
    add_custom_command(OUTPUT ${wine_nesne}
      COMMAND ${NUVELO_CCACHE} ${NUVELO_MINGW_CXX} -std=c++20 -O1 ${wine_uyarilari} -DUNICODE -D_UNICODE
              -I${CMAKE_SOURCE_DIR}/app -I${CMAKE_SOURCE_DIR} -c ${wine_kaynak} -o ${wine_nesne}
      DEPENDS ${wine_kaynak} ${wine_basliklari}
      COMMENT "mingw-w64: ${wine_ad}.cpp"
      VERBATIM)
    list(APPEND wine_nesneleri ${wine_nesne})
  endforeach()
  # The program's own resources (icon 101, the PerMonitorV2 manifest), as nuvelo.exe carries them.
  set(wine_kaynak_dizini ${CMAKE_SOURCE_DIR}/runner/windows/resources)
  set(wine_kaynaklar_res ${CMAKE_CURRENT_BINARY_DIR}/wine_surucusu.dir/nuvelo.res)
  add_custom_command(OUTPUT ${wine_kaynaklar_res}
    COMMAND ${NUVELO_MINGW_WINDRES} -I${wine_kaynak_dizini} ${wine_kaynak_dizini}/nuvelo.rc -O coff -o ${wine_kaynaklar_res}
    DEPENDS ${wine_kaynak_dizini}/nuvelo.rc ${wine_kaynak_dizini}/app_icon.ico ${wine_kaynak_dizini}/nuvelo.exe.manifest
    COMMENT "mingw-w64: nuvelo.res"
    VERBATIM)
  add_custom_command(OUTPUT ${wine_surucusu}
    COMMAND ${NUVELO_MINGW_CXX} -static -municode -o ${wine_surucusu} ${wine_nesneleri} ${wine_kaynaklar_res}
            -lwinspool -lgdi32 -lshell32 -lole32 -luuid -ldwmapi -luser32 -ladvapi32
    DEPENDS ${wine_nesneleri} ${wine_kaynaklar_res}
    COMMENT "mingw-w64: nuvelo_wine_surucusu.exe"
    VERBATIM)
  add_custom_target(wine_surucusu DEPENDS ${wine_surucusu})
  add_dependencies(test_wine wine_surucusu)
endif()
target_compile_definitions(test_wine PRIVATE NUVELO_WINE_SURUCUSU="${wine_surucusu}")
# The cases share one Wine prefix, whose making takes most of their time: one process for them all.
set(tek_surec TRUE)
