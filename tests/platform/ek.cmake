# Helper programs: one echoes its arguments, one restarts itself.
add_executable(platform_arguman_yankisi ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/arguman_yankisi.cpp)
add_executable(platform_yeniden_baslatici ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/yeniden_baslatici.cpp)
target_link_libraries(platform_yeniden_baslatici PRIVATE app)
add_dependencies(test_platform platform_arguman_yankisi platform_yeniden_baslatici)
target_compile_definitions(test_platform PRIVATE
  NUVELO_ARGUMAN_YANKISI="$<TARGET_FILE:platform_arguman_yankisi>"
  NUVELO_YENIDEN_BASLATICI="$<TARGET_FILE:platform_yeniden_baslatici>")
