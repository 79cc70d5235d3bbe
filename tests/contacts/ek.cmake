# The page tests live in ekran/ beside the engine tests of the same folder.
file(GLOB kisiler_ekran_testleri CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/ekran/*.cpp)
target_sources(test_contacts PRIVATE ${kisiler_ekran_testleri})
