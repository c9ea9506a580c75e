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
# --version prints it.
target_compile_definitions(zenvaro_startup PRIVATE ZEN_VERSION="${PROJECT_VERSION}")

qt_add_executable(zenvaro main.cpp)
target_link_libraries(zenvaro PRIVATE zenvaro_startup)

# `cmake --install` puts the client in <prefix>/bin and its desktop entry, icon and AppStream file
# under <prefix>/share (desktop/). Every library it links is the system's, and its QML modules,
# artwork and fonts are compiled in, so the installed program carries no run path.
include(GNUInstallDirs)
install(TARGETS zenvaro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set_target_properties(zenvaro PROPERTIES INSTALL_RPATH "")

# The manual page: help2man writes it from the client's own --help and --version (which need no
# display) each time the client is linked, gzipped for <prefix>/share/man/man1 as Debian ships
# manual pages. In a sanitizer tree the client's short run goes without the leak check.
find_program(ZEN_HELP2MAN help2man)
if(ZEN_HELP2MAN)
  set(zen_manpage ${CMAKE_CURRENT_BINARY_DIR}/zenvaro.1)
  add_custom_command(TARGET zenvaro POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
      ${ZEN_HELP2MAN} --no-info --section=1 "--name=desktop client of the Zenvaro coaching institute"
      --output=${zen_manpage} $<TARGET_FILE:zenvaro>
    COMMAND gzip -9nf ${zen_manpage}
    COMMENT "Writing the manual page zenvaro.1"
    VERBATIM)
  install(FILES ${zen_manpage}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man is not installed (scripts/packages.txt): the client's manual page is not written")
endif()
add_subdirectory(desktop)
