# The engine opens libzip only when it writes; the tests' workbook reader links it directly.
target_link_libraries(test_reports PRIVATE PkgConfig::LIBZIP)
