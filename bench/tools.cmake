# The demo database generator's speed and one tick of the server stand-in.
sentarix_bench(bench_tools bench_tools.cpp)
target_link_libraries(bench_tools PRIVATE sentarix_tools_common sentarix_testsupport)
