# The events benchmarks.
