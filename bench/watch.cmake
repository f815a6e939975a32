# The network watch: the look over 5,000 systems per engine, and the overview sorted and filtered.
sentarix_bench(bench_network_watch ${CMAKE_CURRENT_LIST_DIR}/bench_network_watch.cpp)
target_link_libraries(bench_network_watch PRIVATE sentarix_ui sentarix_testsupport
                      sentarix_tools_common)
