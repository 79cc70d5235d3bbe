# Screen tests of the feature live in ekran/ (added here unless the folder rule already took them).
file(GLOB NUVELO_AYAR_EKRAN_TESTLERI CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/settings/ekran/*.cpp)
get_target_property(NUVELO_AYAR_KAYNAKLARI test_settings SOURCES)
list(REMOVE_ITEM NUVELO_AYAR_EKRAN_TESTLERI ${NUVELO_AYAR_KAYNAKLARI})
target_sources(test_settings PRIVATE ${NUVELO_AYAR_EKRAN_TESTLERI})
