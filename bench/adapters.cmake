# Benchmarks of the windows and the book, built with everything else and run by hand; their
# figures are in the README.
find_package(Qt6 REQUIRED COMPONENTS Test)
foreach(bench IN ITEMS window_start_bench book_server_bench book_bench book_scale_bench book_import_bench
                     history_bench)
  add_executable(${bench} ${PROJECT_SOURCE_DIR}/bench/${bench}.cpp)
  target_link_libraries(${bench} PRIVATE hakobune_shell hakobune_ui hakobune_printing_cups hakobune_book_sql Qt6::Test)
  target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR})
  set_target_properties(${bench} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
endforeach()
