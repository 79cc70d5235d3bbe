# The export's screen tests read workbooks back with the engine tests' reader.
target_sources(test_reports_ekran PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../xlsx_okuma.cpp)
target_link_libraries(test_reports_ekran PRIVATE PkgConfig::LIBZIP)
