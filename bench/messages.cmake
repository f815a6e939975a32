# The messages benchmarks.
