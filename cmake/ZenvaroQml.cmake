# Helpers shared by the feature libraries.

# zen_add_feature(<target> URI <uri> [SOURCES ...] [QML_FILES ...] [RESOURCES ...] [LIBS ...]
#                 [DEPENDENCIES <uri> ...] [NO_PLUGIN_IMPORT])
# A static library that is also a QML module; its plugin is imported by the application library
# (NO_PLUGIN_IMPORT: by whoever links the library, see Zenvaro.Web).
# Every module depends on QtQuick (its value types: color, font, size, and QQuickItem as a base);
# DEPENDENCIES names the project modules whose C++ types this module's types use, so that the
# type compiler and qmllint resolve them.
function(zen_add_feature target)
  cmake_parse_arguments(ARG "NO_PLUGIN_IMPORT" "URI" "SOURCES;QML_FILES;RESOURCES;LIBS;DEPENDENCIES" ${ARGN})
  qt_add_library(${target} STATIC)
  # QML files live in the feature's pages/ and widgets/ folders but are served flat from the module
  # root (qrc:/qt/qml/<uri path>/<File>.qml), so they see each other without imports.
  foreach(qml IN LISTS ARG_QML_FILES)
    get_filename_component(qml_name ${qml} NAME)
    set_source_files_properties(${qml} PROPERTIES QT_RESOURCE_ALIAS ${qml_name})
  endforeach()
  string(REPLACE "." "/" uri_path ${ARG_URI})
  qt_add_qml_module(${target}
    URI ${ARG_URI}
    VERSION 1.0
    OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/qml/${uri_path}
    RESOURCE_PREFIX /qt/qml
    SOURCES ${ARG_SOURCES}
    QML_FILES ${ARG_QML_FILES}
    RESOURCES ${ARG_RESOURCES}
    DEPENDENCIES QtQuick ${ARG_DEPENDENCIES}
  )
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/app)
  # The generated type registrations include QML-exposed headers by file name.
  set(header_dirs "")
  foreach(src IN LISTS ARG_SOURCES)
    if(src MATCHES "\\.h$")
      get_filename_component(dir ${src} DIRECTORY)
      list(APPEND header_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  target_link_libraries(${target} PUBLIC zenvaro_core ${ARG_LIBS})
  if(NOT ARG_NO_PLUGIN_IMPORT)
    set_property(GLOBAL APPEND PROPERTY ZEN_QML_PLUGINS ${target}plugin)
    set_property(GLOBAL APPEND PROPERTY ZEN_FEATURE_LIBS ${target})
    string(REPLACE "." "_" plugin_class ${ARG_URI})
    set_property(GLOBAL APPEND PROPERTY ZEN_QML_PLUGIN_CLASSES ${plugin_class}Plugin)
  endif()
endfunction()
