# Build cost: the linker, precompiled headers and the code-generation steps nobody needs.
# Included by the top-level CMakeLists.txt after the project-wide flags; zen_finish_build_setup()
# runs once every target exists. See "Build trees" in docs/development.md.

include(CheckLinkerFlag)

# The compiler cache. Its settings travel with the build tree (the launcher sets them), so a build
# started by hand with ninja uses them too:
#  - the cache lives outside the checkout: $CCACHE_DIR when set at configure time, otherwise
#    ${XDG_CACHE_HOME:-~/.cache}/zenvaro-ccache;
#  - paths under the checkout are hashed relative to it (base_dir) and the working folder is not
#    hashed (hash_dir off), so a clone in another folder hits the same entries;
#  - pch_defines,time_macros: required with precompiled headers; include_file_mtime/ctime: a fresh
#    clone's headers are seconds old when the first files compile, which ccache would otherwise
#    take for a header being edited during the build and not cache.
#  - depend mode: a miss costs the compile alone. Otherwise ccache runs the preprocessor on every
#    file it has not seen before, only to hash its output (one to two seconds of a test's
#    twenty-odd under the sanitizers), and a clean clone on an empty cache misses every file.
set(ZEN_CCACHE "auto" CACHE STRING "Compile through ccache: auto (when installed) or OFF")
if(NOT ZEN_CCACHE STREQUAL "OFF" AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(ZEN_CCACHE_PROGRAM ccache)
  if(ZEN_CCACHE_PROGRAM)
    if(DEFINED ENV{CCACHE_DIR} AND NOT "$ENV{CCACHE_DIR}" STREQUAL "")
      set(zen_ccache_dir "$ENV{CCACHE_DIR}")
    elseif(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
      set(zen_ccache_dir "$ENV{XDG_CACHE_HOME}/zenvaro-ccache")
    else()
      set(zen_ccache_dir "$ENV{HOME}/.cache/zenvaro-ccache")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER
      env "CCACHE_DIR=${zen_ccache_dir}" "CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}" CCACHE_NOHASHDIR=true CCACHE_DEPEND=true
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${ZEN_CCACHE_PROGRAM})
    message(STATUS "Compiler cache: ${zen_ccache_dir}")
  endif()
endif()

# The linker. "auto" takes the fastest one installed (mold, then lld, then gold); the system's
# default (bfd) spends most of a link of a test program on its debug information.
set(ZEN_LINKER "auto" CACHE STRING "Linker: auto, default, or a name for -fuse-ld (mold, lld, gold, bfd)")
if(ZEN_LINKER STREQUAL "auto")
  set(zen_linker "")
  foreach(candidate IN ITEMS mold lld gold)
    string(TOUPPER ${candidate} up)
    check_linker_flag(CXX "-fuse-ld=${candidate}" ZEN_HAVE_LINKER_${up})
    if(ZEN_HAVE_LINKER_${up})
      set(zen_linker ${candidate})
      break()
    endif()
  endforeach()
elseif(ZEN_LINKER STREQUAL "default")
  set(zen_linker "")
else()
  set(zen_linker ${ZEN_LINKER})
endif()
if(zen_linker)
  add_link_options(-fuse-ld=${zen_linker})
  message(STATUS "Linker: ${zen_linker}")
endif()

# Unity builds of the client's own libraries (those that link zenvaro_core): up to eight sources
# compile as one file, so the templates they share are instantiated and compiled once. Names in
# anonymous namespaces must then be unique within a library. The stand-in's library follows the
# same option (devserver/CMakeLists.txt), the test programs ZEN_TEST_UNITY (tests/CMakeLists.txt).
# scripts/build turns it on for the ci and release trees.
option(ZEN_UNITY "Unity builds of the client's libraries" OFF)

# Precompiled headers: two shared sets, compiled once per tree and reused by every target (GCC
# needs the same compiler options on both sides, which the project-wide flags give). "core" is
# the standard library, Qt Core and Network, QCoro and the JSON library; "quick" adds Qt Gui, Qml
# and Quick for targets that link Qt Quick or Qml. Only <...> headers go in, so the generated
# header holds no path of the checkout and a compiler cache serves a clone in another folder.
# Qt Test and Qt HttpServer stay out: their headers test the QT_*_LIB macros, which differ from
# target to target and would make GCC refuse the header.
# Off by default: with GCC 12 the headers come out at 120-230 MB, and mapping one into every
# compilation cost as much as the parsing it saved (a whole ci tree took as long with them).
option(ZEN_PCH "Precompile the common Qt, QCoro and JSON headers" OFF)
set(zen_pch_core_headers
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <exception> <functional> <map> <memory>
  <mutex> <optional> <stdexcept> <string> <string_view> <type_traits> <utility> <variant> <vector>
  <QtCore/QByteArray> <QtCore/QDateTime> <QtCore/QDebug> <QtCore/QDir> <QtCore/QFile>
  <QtCore/QFileInfo> <QtCore/QFuture> <QtCore/QHash> <QtCore/QList> <QtCore/QLoggingCategory>
  <QtCore/QMap> <QtCore/QObject> <QtCore/QPointer> <QtCore/QRegularExpression>
  <QtCore/QStandardPaths> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl>
  <QtCore/QUrlQuery> <QtCore/QVariant>
  <QtNetwork/QNetworkAccessManager> <QtNetwork/QNetworkReply> <QtNetwork/QNetworkRequest>
  <nlohmann/json.hpp>
  <QCoroTask> <QCoroNetworkReply>)
set(zen_pch_quick_headers
  <QtGui/QColor> <QtGui/QFont> <QtGui/QImage>
  <QtQml/QJSEngine> <QtQml/QJSValue> <QtQml/QQmlComponent> <QtQml/QQmlContext> <QtQml/QQmlEngine>
  <QtQml/qqmlprivate.h>
  <QtQuick/QQuickItem> <QtQuick/QQuickWindow>)

if(ZEN_PCH)
  add_library(zen_pch_core OBJECT ${CMAKE_CURRENT_LIST_DIR}/zen_pch.cpp)
  target_link_libraries(zen_pch_core PRIVATE Qt6::Core Qt6::Network QCoro6::Core QCoro6::Network
    nlohmann_json::nlohmann_json)
  target_precompile_headers(zen_pch_core PRIVATE ${zen_pch_core_headers})

  add_library(zen_pch_quick OBJECT ${CMAKE_CURRENT_LIST_DIR}/zen_pch.cpp)
  target_link_libraries(zen_pch_quick PRIVATE Qt6::Core Qt6::Network Qt6::Gui Qt6::Qml Qt6::Quick
    QCoro6::Core QCoro6::Network nlohmann_json::nlohmann_json)
  target_precompile_headers(zen_pch_quick PRIVATE ${zen_pch_core_headers} ${zen_pch_quick_headers})
  foreach(t IN ITEMS zen_pch_core zen_pch_quick)
    set_target_properties(${t} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
endif()

# Whether `target` links `wanted`, directly or through the libraries it links.
function(zen_links_to target wanted out)
  set(queue ${target})
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      set(t ${aliased})
    endif()
    if(t STREQUAL wanted)
      set(found TRUE)
      break()
    endif()
    set(libs "")
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${t} LINK_LIBRARIES)
      if(direct)
        list(APPEND libs ${direct})
      endif()
    endif()
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    if(iface)
      list(APPEND libs ${iface})
    endif()
    foreach(lib IN LISTS libs)
      # $<LINK_ONLY:x> still links x; other generator expressions are left alone.
      if(lib MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(lib ${CMAKE_MATCH_1})
      endif()
      if(NOT lib MATCHES "\\$<" AND TARGET ${lib})
        list(APPEND queue ${lib})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(zen_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zen_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Runs once every target exists, so the features and tests added later get the same treatment
# without a line of their own.
function(zen_finish_build_setup)
  zen_collect_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    if(t MATCHES "^zen_pch_")
      continue()
    endif()
    # The helper targets of qt_add_qml_module hold generated resource data, the compiled QML and
    # the plugin's import; none declares a QObject, so automoc would only scan them and compile an
    # empty file, four times per QML module.
    if(t MATCHES "(_resources_[0-9]+|_qmlcache|plugin_init)$")
      set_target_properties(${t} PROPERTIES AUTOMOC OFF AUTOUIC OFF)
    endif()
    if(ZEN_UNITY AND type STREQUAL "STATIC_LIBRARY" AND NOT t MATCHES "(_resources_[0-9]+|_qmlcache|plugin|plugin_init)$")
      zen_links_to(${t} zenvaro_core is_client)
      if(is_client)
        set_target_properties(${t} PROPERTIES UNITY_BUILD ON)
        # In a unity file GCC takes the included sources for headers and warns of coroutine frames
        # and lambdas that hold their file's own (anonymous-namespace) types.
        if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
          target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
        endif()
      endif()
    endif()
    if(NOT ZEN_PCH)
      continue()
    endif()
    # Resource data gains nothing; the plugin classes are built with QT_PLUGIN/QT_STATICPLUGIN,
    # which the Qt headers test.
    if(t MATCHES "(_resources_[0-9]+|plugin|plugin_init)$")
      continue()
    endif()
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    if(own OR reuse)
      continue()
    endif()
    zen_links_to(${t} Qt6::Core has_core)
    if(NOT has_core)
      continue()
    endif()
    zen_links_to(${t} Qt6::Qml has_qml)
    if(has_qml)
      zen_links_to(${t} Qt6::Gui has_gui)
    endif()
    if(has_qml AND has_gui)
      target_precompile_headers(${t} REUSE_FROM zen_pch_quick)
    else()
      target_precompile_headers(${t} REUSE_FROM zen_pch_core)
    endif()
  endforeach()
endfunction()
