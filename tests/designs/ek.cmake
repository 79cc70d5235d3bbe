# Screen tests of the design page live in ekran/ beside the engine tests, in the same program.
file(GLOB NUVELO_TASARIM_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp ${CMAKE_CURRENT_LIST_DIR}/ekran/*.h)
target_sources(test_${ad} PRIVATE ${NUVELO_TASARIM_EKRAN_TESTLERI})
