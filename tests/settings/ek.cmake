# Screen tests of the feature live in ekran/ and share the executable; the wizard's prints go
# through the print-road fixtures of the print service tests.
file(GLOB NUVELO_AYAR_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/settings/ekran/*.cpp)
target_sources(test_settings PRIVATE ${NUVELO_AYAR_EKRAN_TESTLERI} ${CMAKE_SOURCE_DIR}/tests/baski/baski_yardimci.cpp)
target_include_directories(test_settings PRIVATE ${CMAKE_SOURCE_DIR}/tests/baski ${CMAKE_SOURCE_DIR}/tests/ekran)
