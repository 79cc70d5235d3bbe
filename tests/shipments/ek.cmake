# The kill test's writer: a separate program the test starts and kills with SIGKILL.
add_executable(gonderi_yazici ${CMAKE_CURRENT_LIST_DIR}/gonderi_yazici/gonderi_yazici.cpp)
target_link_libraries(gonderi_yazici PRIVATE app)
add_dependencies(${ad} gonderi_yazici)
target_compile_definitions(${ad} PRIVATE NUVELO_GONDERI_YAZICI="$<TARGET_FILE:gonderi_yazici>")
