# Benchmarks of the windows and the book, built with everything else and run by hand; their
# figures are in the README.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
foreach(bench IN ITEMS window_start_bench book_server_bench book_bench book_scale_bench book_import_bench
                     history_bench)
  add_executable(${bench} ${PROJECT_SOURCE_DIR}/bench/${bench}.cpp)
  target_link_libraries(${bench} PRIVATE hakobune_shell hakobune_ui hakobune_printing_cups hakobune_book_sql Qt6::Test)
  target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  set_target_properties(${bench} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()

# The program's start against a bare Qt window, both started as processes: the bare window
# links nothing but Qt Widgets, as the least any window of ours could cost.
add_executable(bare_window ${PROJECT_SOURCE_DIR}/bench/bare_window.cpp)
target_link_libraries(bare_window PRIVATE Qt6::Widgets)
target_include_directories(bare_window PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(bare_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# The main window's widgets alone, without the program's services; only the font
# substitutions are taken from the printing library, so libcups is not needed.
add_executable(window_alone ${PROJECT_SOURCE_DIR}/bench/window_alone.cpp)
target_link_libraries(window_alone PRIVATE hakobune_ui hakobune_printing_cups)
target_link_options(window_alone PRIVATE -Wl,--as-needed)
target_include_directories(window_alone PRIVATE ${PROJECT_SOURCE_DIR}/src)
set_target_properties(window_alone PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
add_executable(start_bench ${PROJECT_SOURCE_DIR}/bench/start_bench.cpp)
# Only for the name of the variable that both windows read.
target_link_libraries(start_bench PRIVATE Qt6::Widgets)
target_include_directories(start_bench PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})
target_compile_definitions(start_bench PRIVATE HAKOBUNE_PROGRAM="$<TARGET_FILE:hakobune-okurijo>"
  HAKOBUNE_BARE_WINDOW="$<TARGET_FILE:bare_window>" HAKOBUNE_WINDOW_ALONE="$<TARGET_FILE:window_alone>")
add_dependencies(start_bench hakobune-okurijo bare_window window_alone)
set_target_properties(start_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
