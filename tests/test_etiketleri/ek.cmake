# The print-road fixtures (font set-up, log lines, recording document printing, PDF inspection)
# are those of the print service tests.
target_sources(test_${ad} PRIVATE ${CMAKE_SOURCE_DIR}/tests/baski/baski_yardimci.cpp)
target_include_directories(test_${ad} PRIVATE ${CMAKE_SOURCE_DIR}/tests/baski ${CMAKE_SOURCE_DIR}/tests/yazici)
