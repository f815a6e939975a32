# The print benchmarks.
