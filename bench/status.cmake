# One status refresh of a 20-point, 4-input system, on SQLite and, when SENTARIX_TEST_PG names a
# server, on PostgreSQL.
sentarix_bench(bench_status_refresh ${CMAKE_CURRENT_LIST_DIR}/bench_status_refresh.cpp)
target_link_libraries(bench_status_refresh PRIVATE sentarix_testsupport)
