# One terminal request without its waits: post, poll, read the reply, delete; on SQLite and, when
# SENTARIX_TEST_PG names a server, on PostgreSQL.
sentarix_bench(bench_terminal_request ${CMAKE_CURRENT_LIST_DIR}/bench_terminal_request.cpp)
target_link_libraries(bench_terminal_request PRIVATE sentarix_testsupport)
