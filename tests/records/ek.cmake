# Screen tests of the records feature live in ekran/; the big-database helper comes from bench/.
file(GLOB NUVELO_KAYIT_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp)
target_sources(test_${ad} PRIVATE ${NUVELO_KAYIT_EKRAN_TESTLERI})
target_include_directories(test_${ad} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
