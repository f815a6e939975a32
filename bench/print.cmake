# The print benchmarks.
# The current status report of a 20-point system into a PDF file and in the preview; with --db and
# --out, every system of a database into PDF files.
sentarix_bench(bench_print ${CMAKE_CURRENT_LIST_DIR}/bench_print.cpp)
target_link_libraries(bench_print PRIVATE sentarix_ui sentarix_testsupport)
