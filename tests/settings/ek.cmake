# Screen tests of the feature live in ekran/.
file(GLOB NUVELO_AYAR_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/settings/ekran/*.cpp)
target_sources(test_settings PRIVATE ${NUVELO_AYAR_EKRAN_TESTLERI})
