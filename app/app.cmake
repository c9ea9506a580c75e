# The application library: the service locator's registrations and the import of every QML module.
# The executable, the tests and the benchmarks all link it.
get_property(zen_qml_plugins GLOBAL PROPERTY ZEN_QML_PLUGINS)
get_property(zen_qml_plugin_classes GLOBAL PROPERTY ZEN_QML_PLUGIN_CLASSES)
set(zen_plugin_imports "")
foreach(cls IN LISTS zen_qml_plugin_classes)
  string(APPEND zen_plugin_imports "Q_IMPORT_QML_PLUGIN(${cls})\n")
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/qml_modules.cpp.in ${CMAKE_CURRENT_BINARY_DIR}/qml_modules.cpp @ONLY)

add_library(zenvaro_app STATIC
  injection_container.h injection_container.cpp
  qml_modules.h ${CMAKE_CURRENT_BINARY_DIR}/qml_modules.cpp
  window_system.h window_system.cpp
  core/navigation/routes.h core/navigation/routes.cpp
  core/navigation/navigation.h core/navigation/navigation.cpp
)
target_include_directories(zenvaro_app PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zenvaro_app PUBLIC zenvaro_core Qt6::Qml Qt6::Quick ${zen_qml_plugins})
get_property(zen_feature_libs GLOBAL PROPERTY ZEN_FEATURE_LIBS)
target_link_libraries(zenvaro_app PUBLIC ${zen_feature_libs})

# The start-up (embedded browser, media engine, window): kept apart so that tests of the libraries
# above never load the embedded browser.
add_library(zenvaro_startup STATIC startup.h startup.cpp)
target_link_libraries(zenvaro_startup PUBLIC zenvaro_app zenvaro_web zenvaro_webplugin Qt6::Widgets Qt6::QuickControls2
                                             Qt6::WebEngineQuick)

qt_add_executable(zenvaro main.cpp)
target_link_libraries(zenvaro PRIVATE zenvaro_startup)

# `cmake --install` puts the client in <prefix>/bin and its desktop entry, icon and AppStream file
# under <prefix>/share (desktop/). Every library it links is the system's, and its QML modules,
# artwork and fonts are compiled in, so the installed program carries no run path.
include(GNUInstallDirs)
install(TARGETS zenvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(zenvaro PROPERTIES INSTALL_RPATH "")
add_subdirectory(desktop)
