# The graph of a year of one-minute records: render and painting, cursor read-out, opening the
# window (offscreen), the graph picture into a PDF file.
sentarix_bench(bench_graph ${CMAKE_CURRENT_LIST_DIR}/bench_graph.cpp)
target_link_libraries(bench_graph PRIVATE sentarix_ui)
