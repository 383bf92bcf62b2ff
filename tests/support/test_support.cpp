// Shared helpers for the tests (see test_support.h).
