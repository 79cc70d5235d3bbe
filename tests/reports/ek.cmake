# The page tests live in ekran/ beside the engine tests of the same folder.
file(GLOB rapor_ekran_testleri CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp)
target_sources(test_reports PRIVATE ${rapor_ekran_testleri})
