# The Windows side of the Wine cases: the Windows layer and the raw job road built with mingw-w64
# into one static program, run under wine64 by the tests of this folder. One object per source so
# that ninja builds them side by side.
find_program(NUVELO_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
find_program(NUVELO_CCACHE ccache)
set(wine_surucusu ${CMAKE_CURRENT_BINARY_DIR}/nuvelo_wine_surucusu.exe)
set(wine_kaynaklari
  ${CMAKE_CURRENT_SOURCE_DIR}/wine/windows/wine_surucusu.cpp
  ${CMAKE_SOURCE_DIR}/app/print/ham_is_gonderimi.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/winspool_biriktirici.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/platform_islevleri_windows.cpp
  ${CMAKE_SOURCE_DIR}/app/platform/windows/kutuphane_konumu_windows.cpp)
file(GLOB wine_basliklari CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/app/print/*.h ${CMAKE_SOURCE_DIR}/app/platform/*.h
  ${CMAKE_SOURCE_DIR}/app/platform/windows/*.h)
if(NUVELO_MINGW_CXX)
  set(wine_nesneleri)
  foreach(wine_kaynak IN LISTS wine_kaynaklari)
    get_filename_component(wine_ad ${wine_kaynak} NAME_WE)
    set(wine_nesne ${CMAKE_CURRENT_BINARY_DIR}/wine_surucusu.dir/${wine_ad}.o)
    add_custom_command(OUTPUT ${wine_nesne}
      COMMAND ${NUVELO_CCACHE} ${NUVELO_MINGW_CXX} -std=c++20 -O1 -Wall -Wextra -DUNICODE -D_UNICODE
              -I${CMAKE_SOURCE_DIR}/app -c ${wine_kaynak} -o ${wine_nesne}
      DEPENDS ${wine_kaynak} ${wine_basliklari}
      COMMENT "mingw-w64: ${wine_ad}.cpp"
      VERBATIM)
    list(APPEND wine_nesneleri ${wine_nesne})
  endforeach()
  add_custom_command(OUTPUT ${wine_surucusu}
    COMMAND ${NUVELO_MINGW_CXX} -static -municode -o ${wine_surucusu} ${wine_nesneleri}
            -lwinspool -lgdi32 -lshell32 -lole32 -luuid
    DEPENDS ${wine_nesneleri}
    COMMENT "mingw-w64: nuvelo_wine_surucusu.exe"
    VERBATIM)
  add_custom_target(wine_surucusu DEPENDS ${wine_surucusu})
  add_dependencies(test_wine wine_surucusu)
endif()
target_compile_definitions(test_wine PRIVATE NUVELO_WINE_SURUCUSU="${wine_surucusu}")
# The cases share one Wine prefix, whose making takes most of their time: one process for them all.
set(tek_surec TRUE)
