# The data layer's benchmarks.
sentarix_bench(bench_call_bound ${CMAKE_CURRENT_LIST_DIR}/bench_call_bound.cpp)
