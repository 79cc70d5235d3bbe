# The page's screen tests live in ekran/ beside the engine tests and run in the same program.
file(GLOB liste_ekran_testleri CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp ${CMAKE_CURRENT_LIST_DIR}/ekran/*.h)
target_sources(test_${ad} PRIVATE ${liste_ekran_testleri})
