# The runner's rules are linked directly; its process is tested through the built program with
# stand-in application libraries.
target_link_libraries(test_runner PRIVATE runner_mantik)
add_library(runner_deneme_uygulamasi SHARED ${CMAKE_CURRENT_SOURCE_DIR}/runner/yardimci/deneme_uygulamasi.cpp)
target_link_libraries(runner_deneme_uygulamasi PRIVATE Qt6::Widgets)
add_library(runner_girissiz_kutuphane SHARED ${CMAKE_CURRENT_SOURCE_DIR}/runner/yardimci/girissiz_kutuphane.cpp)
add_library(runner_hatali_uygulama SHARED ${CMAKE_CURRENT_SOURCE_DIR}/runner/yardimci/hatali_uygulama.cpp)
target_link_libraries(runner_hatali_uygulama PRIVATE app_motor Qt6::Widgets)
add_dependencies(test_runner nuvelo runner_deneme_uygulamasi runner_girissiz_kutuphane runner_hatali_uygulama)
target_compile_definitions(test_runner PRIVATE
  NUVELO_PROGRAMI="$<TARGET_FILE:nuvelo>"
  NUVELO_DENEME_UYGULAMASI="$<TARGET_FILE:runner_deneme_uygulamasi>"
  NUVELO_GIRISSIZ_KUTUPHANE="$<TARGET_FILE:runner_girissiz_kutuphane>"
  NUVELO_HATALI_UYGULAMA="$<TARGET_FILE:runner_hatali_uygulama>")
