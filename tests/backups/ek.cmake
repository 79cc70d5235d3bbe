# Screen tests of the feature live in ekran/; a helper program stops a restore half-way.
file(GLOB NUVELO_YEDEK_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/backups/ekran/*.cpp)
target_sources(test_backups PRIVATE ${NUVELO_YEDEK_EKRAN_TESTLERI})
add_executable(backups_yarim_geri_yukleme ${CMAKE_CURRENT_SOURCE_DIR}/backups/yardimci/yarim_geri_yukleme.cpp)
target_link_libraries(backups_yarim_geri_yukleme PRIVATE app)
add_dependencies(test_backups backups_yarim_geri_yukleme)
target_compile_definitions(test_backups PRIVATE
  NUVELO_YARIM_GERI_YUKLEME="$<TARGET_FILE:backups_yarim_geri_yukleme>")
