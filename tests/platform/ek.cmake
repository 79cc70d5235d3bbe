# Helper programs: one echoes its arguments, one restarts itself.
add_executable(platform_arguman_yankisi ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/arguman_yankisi.cpp)
add_executable(platform_yeniden_baslatici ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/yeniden_baslatici.cpp)
target_link_libraries(platform_yeniden_baslatici PRIVATE app)
add_dependencies(test_platform platform_arguman_yankisi platform_yeniden_baslatici)
target_compile_definitions(test_platform PRIVATE
  NUVELO_ARGUMAN_YANKISI="$<TARGET_FILE:platform_arguman_yankisi>"
  NUVELO_YENIDEN_BASLATICI="$<TARGET_FILE:platform_yeniden_baslatici>")
# The CUPS services with an unsuitable libcups.so.2 first on the library path.
add_library(platform_sahte_cups SHARED ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/sahte_cups.c)
set_target_properties(platform_sahte_cups PROPERTIES
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/sahte_cups
  PREFIX "lib" OUTPUT_NAME "cups" SUFFIX ".so.2")
add_executable(platform_cups_olmadan ${CMAKE_CURRENT_SOURCE_DIR}/platform/yardimci/cups_olmadan.cpp)
target_link_libraries(platform_cups_olmadan PRIVATE app_motor)
add_dependencies(test_platform platform_cups_olmadan platform_sahte_cups)
target_compile_definitions(test_platform PRIVATE
  NUVELO_CUPS_OLMADAN="$<TARGET_FILE:platform_cups_olmadan>"
  NUVELO_SAHTE_CUPS_KLASORU="$<TARGET_FILE_DIR:platform_sahte_cups>")
