# Shared build rules: warnings, precompiled Qt headers, library and test targets.

set(VANTREL_PCH_CORE <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant>
    <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument> <QtCore/QJsonValue>
    <QtCore/QDateTime> <QtCore/QUuid> <QtCore/QHash> <QtCore/QList> <QtCore/QMap>
    <QtCore/QDir> <QtCore/QFile> <QtCore/QFileInfo> <QtGui/QColor>
    <functional> <memory> <optional> <vector>)
set(VANTREL_PCH_WIDGETS ${VANTREL_PCH_CORE} <QtWidgets/QWidget> <QtWidgets/QApplication>
    <QtGui/QPainter> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QBoxLayout>)

# Two precompiled headers serve every target: one for code without widgets, one with.
add_library(vantrel_pch_core OBJECT cmake/pch_anchor.cpp)
target_link_libraries(vantrel_pch_core PUBLIC Qt6::Core Qt6::Gui)
target_precompile_headers(vantrel_pch_core PRIVATE ${VANTREL_PCH_CORE})
add_library(vantrel_pch_widgets OBJECT cmake/pch_anchor.cpp)
target_link_libraries(vantrel_pch_widgets PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
target_precompile_headers(vantrel_pch_widgets PRIVATE ${VANTREL_PCH_WIDGETS})

function(vantrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# vantrel_library(name [WIDGETS] SOURCES ... LIBS ...)
function(vantrel_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vantrel_warnings(${name})
  if(ARG_WIDGETS)
    target_precompile_headers(${name} REUSE_FROM vantrel_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM vantrel_pch_core)
  endif()
endfunction()

# vantrel_test(name [LABELS ...] SOURCES ... LIBS ...): one GoogleTest executable under CTest.
function(vantrel_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE vantrel_test_support ${ARG_LIBS})
  vantrel_warnings(${name})
  target_precompile_headers(${name} REUSE_FROM vantrel_pch_widgets)
  target_compile_definitions(${name} PRIVATE VANTREL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  if(VANTREL_SANITIZE)
    # A sanitizer report by the test or by any program it starts fails the test.
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/lib/sanitized-test
             ${CMAKE_BINARY_DIR}/sanitizer-reports/${name} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
  # End-to-end tests type into real windows with real timing: one at a time, so that on a
  # small machine they do not starve each other of the processor.
  if("e2e" IN_LIST ARG_LABELS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK x11_display)
  endif()
endfunction()

# vantrel_with_network_module(test): the network module is copied beside the test program, where
# the program looks for it, as it does beside the real executable.
function(vantrel_with_network_module target)
  set(copy ${CMAKE_CURRENT_BINARY_DIR}/vantrel_network${CMAKE_SHARED_MODULE_SUFFIX})
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:vantrel_network> ${copy}
                     DEPENDS vantrel_network)
  add_custom_target(${target}_network_module DEPENDS ${copy})
  add_dependencies(${target} ${target}_network_module)
endfunction()
