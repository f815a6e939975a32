# The graph benchmarks.
