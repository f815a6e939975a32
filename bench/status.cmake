# One status refresh of a 20-point, 4-input system, on SQLite and, when SENTARIX_TEST_PG names a
# server, on PostgreSQL.
add_library(sentarix_statusbench STATIC ${CMAKE_CURRENT_LIST_DIR}/StatusBenchData.cpp)
target_link_libraries(sentarix_statusbench PUBLIC sentarix_core)
sentarix_bench(bench_status_refresh ${CMAKE_CURRENT_LIST_DIR}/bench_status_refresh.cpp)
target_link_libraries(bench_status_refresh PRIVATE sentarix_testsupport sentarix_statusbench)
# The same refresh over a slow line (a delaying relay in front of SENTARIX_TEST_PG), and the
# windows' longest reads and a stopped server over it.
sentarix_bench(bench_remote_refresh ${CMAKE_CURRENT_LIST_DIR}/bench_remote_refresh.cpp
               ${CMAKE_CURRENT_LIST_DIR}/DelayProxy.cpp)
target_link_libraries(bench_remote_refresh PRIVATE sentarix_testsupport sentarix_statusbench
                      sentarix_ui sentarix_recordsbench sentarix_eventbench sentarix_messagebench)
# Many clients refreshing on one server: its CPU per refresh and the refresh times.
sentarix_bench(bench_clients_per_server ${CMAKE_CURRENT_LIST_DIR}/bench_clients_per_server.cpp)
target_link_libraries(bench_clients_per_server PRIVATE sentarix_testsupport sentarix_statusbench)
# The relay alone, for running the program by hand over a slow line.
add_executable(delay_relay ${CMAKE_CURRENT_LIST_DIR}/delay_relay.cpp ${CMAKE_CURRENT_LIST_DIR}/DelayProxy.cpp)
