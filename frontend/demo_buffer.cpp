/*
 * Defines the one buffer demo recording and playback share.
 */
#include "frontend/demo_buffer.h"

// Zeroed at start, so demo_report counts 0 records.
DemoBuffer demo_buffer{};
