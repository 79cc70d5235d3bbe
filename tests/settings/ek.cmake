# The wizard's screen tests live in ekran/ beside the state tests and share their executable; they
# print through the print-road fixtures of the print service tests.
file(GLOB NUVELO_AYAR_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp)
target_sources(test_${ad} PRIVATE ${NUVELO_AYAR_EKRAN_TESTLERI} ${CMAKE_SOURCE_DIR}/tests/baski/baski_yardimci.cpp)
target_include_directories(test_${ad} PRIVATE ${CMAKE_SOURCE_DIR}/tests/baski ${CMAKE_SOURCE_DIR}/tests/ekran)
