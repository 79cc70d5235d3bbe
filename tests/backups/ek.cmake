# Screen tests of the feature live in ekran/ (added here unless the folder rule already took them);
# a helper program stops a restore half-way.
file(GLOB NUVELO_YEDEK_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/backups/ekran/*.cpp)
get_target_property(NUVELO_YEDEK_KAYNAKLARI test_backups SOURCES)
list(REMOVE_ITEM NUVELO_YEDEK_EKRAN_TESTLERI ${NUVELO_YEDEK_KAYNAKLARI})
target_sources(test_backups PRIVATE ${NUVELO_YEDEK_EKRAN_TESTLERI})
add_executable(backups_yarim_geri_yukleme ${CMAKE_CURRENT_SOURCE_DIR}/backups/yardimci/yarim_geri_yukleme.cpp)
target_link_libraries(backups_yarim_geri_yukleme PRIVATE app)
add_dependencies(test_backups backups_yarim_geri_yukleme)
target_compile_definitions(test_backups PRIVATE
  NUVELO_YARIM_GERI_YUKLEME="$<TARGET_FILE:backups_yarim_geri_yukleme>")
