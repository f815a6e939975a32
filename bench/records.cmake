# The records benchmarks.
