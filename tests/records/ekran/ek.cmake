# The screen tests fill their databases with the big-database helper of the benchmarks.
target_include_directories(${ad} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
