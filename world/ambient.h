// Ground fire, run by the ambient-object update on its working calls.
#pragma once

void ground_fire_update();
