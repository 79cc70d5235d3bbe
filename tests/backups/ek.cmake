# A helper program that stops a restore half-way, as a power cut would.
add_executable(backups_yarim_geri_yukleme ${CMAKE_CURRENT_SOURCE_DIR}/backups/yardimci/yarim_geri_yukleme.cpp)
target_link_libraries(backups_yarim_geri_yukleme PRIVATE app_motor)
add_dependencies(test_backups backups_yarim_geri_yukleme)
target_compile_definitions(test_backups PRIVATE
  NUVELO_YARIM_GERI_YUKLEME="$<TARGET_FILE:backups_yarim_geri_yukleme>")
