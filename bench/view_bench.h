// The out-of-window view's cost alone, on a machine of its own.
#pragma once

void bench_view();
