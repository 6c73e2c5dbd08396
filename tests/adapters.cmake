# The adapters' tests, the window tests and the end-to-end tests: one program per folder,
# each linked with every adapter, as the program is.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_library(hakobune_adapters INTERFACE)
target_link_libraries(hakobune_adapters INTERFACE hakobune_shell hakobune_ui hakobune_printing_cups hakobune_book_sql)

# Typing through a real input method needs a real display and the daemons, which the
# wrapper starts; so this program runs as one test, not through test discovery.
add_executable(test_input_method ${PROJECT_SOURCE_DIR}/tests/input/typing_through_input_method_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/support/qt_gtest_main.cpp)
target_link_libraries(test_input_method PRIVATE hakobune_adapters Qt6::Test GTest::gtest)
target_include_directories(test_input_method PRIVATE ${PROJECT_SOURCE_DIR}/tests)
add_test(NAME input_method_typing
  COMMAND ${PROJECT_SOURCE_DIR}/tests/input/with-fcitx5.sh $<TARGET_FILE:test_input_method>)
set_tests_properties(input_method_typing PROPERTIES SKIP_RETURN_CODE 77)

# The book's code as separate desks, started by the tests of several desks at once.
add_executable(book_tool ${PROJECT_SOURCE_DIR}/tests/support/book_tool.cpp)
target_link_libraries(book_tool PRIVATE hakobune_adapters)
target_include_directories(book_tool PRIVATE ${PROJECT_SOURCE_DIR}/tests)
# The book test kills this program during an import.
add_executable(book_import_child ${PROJECT_SOURCE_DIR}/tests/support/book_import_child.cpp)
target_link_libraries(book_import_child PRIVATE hakobune_adapters)
target_include_directories(book_import_child PRIVATE ${PROJECT_SOURCE_DIR}/tests)

# Qt's own texts under a Japanese locale: a program of its own, whose main sets LANG before
# Qt reads it.
add_executable(test_japanese ${PROJECT_SOURCE_DIR}/tests/japanese/qt_texts_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/japanese/japanese_locale_main.cpp)
target_link_libraries(test_japanese PRIVATE hakobune_adapters Qt6::Test GTest::gtest)
target_include_directories(test_japanese PRIVATE ${PROJECT_SOURCE_DIR}/tests)
gtest_discover_tests(test_japanese DISCOVERY_TIMEOUT 60)

# The history test kills this program right after CUPS takes its waybill.
add_executable(print_kill_child ${PROJECT_SOURCE_DIR}/tests/support/print_kill_child.cpp)
target_link_libraries(print_kill_child PRIVATE hakobune_adapters)
target_include_directories(print_kill_child PRIVATE ${PROJECT_SOURCE_DIR}/tests)

foreach(area IN ITEMS printing_cups book_sql ui shell gui e2e)
  file(GLOB area_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${area}/*.cpp)
  if(area_tests)
    add_executable(test_${area} ${area_tests} ${PROJECT_SOURCE_DIR}/tests/support/qt_gtest_main.cpp)
    target_link_libraries(test_${area} PRIVATE hakobune_adapters Qt6::Test GTest::gtest)
    target_include_directories(test_${area} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(test_${area} PRIVATE
      HAKOBUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" HAKOBUNE_PROGRAM="$<TARGET_FILE:hakobune-okurijo>"
      HAKOBUNE_BOOK_TOOL="$<TARGET_FILE:book_tool>" HAKOBUNE_IMPORT_CHILD="$<TARGET_FILE:book_import_child>"
      HAKOBUNE_PRINT_KILL_CHILD="$<TARGET_FILE:print_kill_child>")
    # The end-to-end tests start the built program too.
    add_dependencies(test_${area} hakobune-okurijo book_tool book_import_child print_kill_child)
    gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endforeach()

# A computer without IPAmj Mincho: a program of its own, whose main hides that font from
# fontconfig before Qt reads its configuration.
add_executable(test_without_ipamj ${PROJECT_SOURCE_DIR}/tests/without_ipamj/without_ipamj_test.cpp
  ${PROJECT_SOURCE_DIR}/tests/without_ipamj/without_ipamj_main.cpp)
target_link_libraries(test_without_ipamj PRIVATE hakobune_adapters Qt6::Test GTest::gtest)
target_include_directories(test_without_ipamj PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(test_without_ipamj PRIVATE HAKOBUNE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
gtest_discover_tests(test_without_ipamj DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
